// A TMX 1.4b file of translation units, UTF-8, for other translation tools: one <tu> per record,
// its record path in a <prop>, its source and its translation in two <tuv>.
#pragma once

#include <string>
#include <string_view>

class TStream;

class TmxWriter {
public:
    // Writes the header. The languages are language tags ("ru", "en-GB").
    TmxWriter(TStream& out, const std::string& sourceLanguage, const std::string& targetLanguage);

    // Adds one unit; path in UTF-8. Returns why it cannot go into an XML file (a control
    // character, a lone surrogate, U+FFFE or U+FFFF), with nothing written, or empty when it went.
    std::string Add(std::string_view path, std::u16string_view source, std::u16string_view target);
    // Closes the body and the file's element, and passes on what is buffered.
    void Finish();

private:
    void Flush();

    TStream& fOut;
    std::string fSourceLanguage;
    std::string fTargetLanguage;
    std::string fBuffer;
};
