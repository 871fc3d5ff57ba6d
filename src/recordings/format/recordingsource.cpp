/*
 * Maps dictation numbers 1 to 3 to the fixed label, source path and two UTC time stamps their
 * stored objects carry; any other number yields no value.
 */
#include "recordingsource.h"



namespace recordings {

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int hundredths)
{
    // Hundredths become milliseconds, e.g. 42 gives 420 ms, and the time is taken as UTC whatever
    // the local zone.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, hundredths * 10), Qt::UTC);
}

} // namespace

std::optional<RecordingSource> recordingSource(int dictation)
{
    switch (dictation) {
    case 1:
        return RecordingSource{1, "Vesk5.wav", "C:\\MORLAKEN\\VESK5.WAV", utc(2002, 5, 5, 7, 45, 47, 42),
                               utc(2002, 5, 6, 14, 5, 0, 25)};
    case 2:
        return RecordingSource{2, "Vesk6.wav", "C:\\MORLAKEN\\VESK6.WAV", utc(2002, 5, 5, 15, 31, 51, 47),
                               utc(2002, 5, 6, 14, 4, 59, 98)};
    case 3:
        return RecordingSource{3, "Vesk7.wav", "C:\\MORLAKEN\\VESK7.WAV", utc(2002, 5, 6, 13, 46, 9, 39),
                               utc(2002, 5, 6, 14, 4, 58, 11)};
    default:
        return std::nullopt;
    }
}

} // namespace recordings
