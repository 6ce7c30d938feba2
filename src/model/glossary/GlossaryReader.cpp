/*
 * Loads a glossary file whole, tells its format from the first bytes and hands them to the
 * matching reader.
 */
#include "model/glossary/GlossaryReader.h"

#include "model/glossary/CsvGlossary.h"
#include "model/glossary/TbxGlossary.h"

#include <QFile>

GlossaryError::GlossaryError(int64_t line, const std::string& reason)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason)
    , fLine(line)
    , fReason(reason)
{
}

Glossary ReadGlossary(const std::string& path)
{
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw GlossaryError(0, "cannot be read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // readAll reports no failure itself, so a read that broke off shows only here.
    if (file.error() != QFileDevice::NoError)
        throw GlossaryError(0, "cannot be read: " + file.errorString().toStdString());

    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const bool utf16Mark = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // Trimmed only to look at the start; the readers get the untrimmed bytes, so their line
    // numbers hold.
    const QByteArrayView text = QByteArrayView(bytes).sliced(utf8Mark ? 3 : 0).trimmed();
    // XML says its own encoding; a CSV file is UTF-8.
    if (text.startsWith('<') || (utf16Mark && text.size() > 3 && (text[2] == '<' || text[3] == '<')))
        return ReadTbxGlossary(bytes);
    if (utf16Mark)
        throw GlossaryError(1, "UTF-16 text; save the glossary as UTF-8");
    return ReadCsvGlossary(std::string_view(bytes.constData(), size_t(bytes.size())).substr(utf8Mark ? 3 : 0));
}
