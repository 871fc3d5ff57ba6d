#include "storedobjectdata.h"

#include <QResource>

// The resources live in an object file of a static library; naming their
// initialiser pulls it into every program that uses the recordings.
static void initialiseRecordingResources()
{
    Q_INIT_RESOURCE(recordings);
}

namespace recordings {

QByteArray storedObjectData(int dictation)
{
    if (dictation < 1 || dictation > 3)
        return QByteArray();
    static const bool initialised = (initialiseRecordingResources(), true);
    Q_UNUSED(initialised);
    // Kept uncompressed in the executable, so the bytes can be handed out in place.
    const QResource resource(QStringLiteral(":/recordings/dictation%1.object").arg(dictation));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QByteArray();
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
}

} // namespace recordings
