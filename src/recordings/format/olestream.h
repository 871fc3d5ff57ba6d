#pragma once

#include <QByteArray>

namespace recordings {

// The \1Ole stream of an embedded (not linked) object without a moniker.
QByteArray writeOleStream();

} // namespace recordings
