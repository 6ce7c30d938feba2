/*
 * Stamps a file in one pass, with hashing started before the first read.
 */
#include "model/format/FileStamp.h"

#include "model/format/TFileStream.h"

FileStamp StampFile(const std::string& path)
{
    TFileStream stream = TFileStream::OpenForReading(path);
    stream.StartHash();
    return stream.FinishHash();
}
