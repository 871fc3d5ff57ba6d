// libFuzzer target: everything that reads a stored object, from its header to
// the packaged file.
#include "storedobject.h"

#include <cstddef>
#include <cstdint>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A view without a terminating NUL, as the resource data would be.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const recordings::ReadResult result = recordings::readStoredObject(input);
    if (const auto *object = std::get_if<recordings::EmbeddedObject>(&result)) {
        // Touch every byte handed out, so a view past the input is noticed.
        volatile char sink = 0;
        for (char c : object->package.file)
            sink = char(sink ^ c);
        for (char c : object->presentation.metafile)
            sink = char(sink ^ c);
        (void)object->package.label.size();
    }
    return 0;
}
