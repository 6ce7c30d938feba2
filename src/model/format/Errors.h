// Errors the model raises; the window and the CLI turn them into messages.
#pragma once

#include "model/tree/RangeErrors.h"

#include <stdexcept>
#include <string>

// A file too large for the format's positions and the progress range; a range error to the
// window, and named as such by the CLI.
class FileTooLarge : public RangeError {
public:
    explicit FileTooLarge(std::string path) : fPath(std::move(path)) {}
    const std::string& path() const { return fPath; }

private:
    std::string fPath;
};

// A file operation the system refused; keeps the path and the system's error code.
class FileError : public std::runtime_error {
public:
    enum class Operation { Open, Create, Read, Write, Replace };

    FileError(Operation operation, std::string path, int errorCode);
    // A folder, a device or a pipe where a regular file is needed.
    static FileError NotRegular(Operation operation, std::string path, bool isFolder);

    Operation operation() const { return fOperation; }
    const std::string& path() const { return fPath; }
    int errorCode() const { return fErrorCode; }

private:
    FileError(Operation operation, std::string path, int errorCode, const std::string& message);

    Operation fOperation;
    std::string fPath;
    int fErrorCode;
};

// A name or text holding U+0000, which the format cannot store: the zero would end the string,
// and the units after it would be read back as records. Raised before anything is written.
class UnstorableText : public std::runtime_error {
public:
    enum class Field { Name, Text };

    // record: the record's path, as lexorium-cli prints it.
    UnstorableText(std::string path, std::u16string record, Field field);

    // The file that was not written.
    const std::string& path() const { return fPath; }
    const std::u16string& record() const { return fRecord; }
    Field field() const { return fField; }

private:
    std::string fPath;
    std::u16string fRecord;
    Field fField;
};
