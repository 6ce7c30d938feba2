// What lexorium-cli check says of each kind of finding, from the checks' table: lists, either side
// of a comparison empty, control characters, blanks made visible.
#include "model/checks/TextChecks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// QTest keeps a row's values by their meta type, so Finding has to be declared as one before
// addColumn and QFETCH name it.
Q_DECLARE_METATYPE(Finding)

namespace {

QString Q(std::u16string_view text)
{
    // A view need not end in a null character, so its length is passed along with the pointer.
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

class TestCheckWords : public QObject {
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<Finding>("finding");
        QTest::addColumn<QString>("english");
        QTest::newRow("line-break") << Finding{CheckId::LineBreak, {u"CR", u"LF"}, {}}
                                    << u"lone CR, LF; the game's line breaks are CR LF"_s;
        // The last character is a surrogate pair in the string and is still named by one code
        // point. The control character has no glyph to quote, so its number stands alone.
        QTest::newRow("new-character") << Finding{CheckId::NewCharacter, {u"ǅ", u"\x01", u"😀"}, {}}
                                       << u"the game's font may lack \"ǅ\" U+01C5, U+0001, \"😀\" U+1F600"_s;
        QTest::newRow("empty") << Finding{CheckId::Empty, {}, {}} << u"the reference has a text"_s;
        // The numbers after the two lists are line, count and limit: no line here, 3 lines in the
        // text, 2 in the reference.
        QTest::newRow("line-count") << Finding{CheckId::LineCount, {}, {}, 0, 3, 2} << u"3 lines, the reference has 2"_s;
        QTest::newRow("line-length") << Finding{CheckId::LineLength, {}, {}, 2, 14, 13}
                                     << u"line 2 has 14 characters, more than 13"_s;
        // Both lists hold the leading blanks first and the trailing ones second. The leading ones
        // agree here, so that end is not mentioned.
        QTest::newRow("whitespace at one end") << Finding{CheckId::Whitespace, {u"", u" "}, {u"", u""}}
                                               << u"trailing blanks \" \", the reference has \"\""_s;
        QTest::newRow("whitespace at both ends")
            << Finding{CheckId::Whitespace, {u"\t", u"\u00A0"}, {u" ", u"\r\n"}}
            << u"leading blanks \"\\t\", the reference has \" \"; trailing blanks \"\\u00A0\", the reference has \"\\r\\n\""_s;
        QTest::newRow("double-space") << Finding{CheckId::DoubleSpace, {}, {}, 1} << u"two spaces in a row on line 1"_s;
        QTest::newRow("numbers the reference lacks") << Finding{CheckId::Numbers, {u"3", u"7"}, {}}
                                                     << u"3, 7, the reference has none"_s;
        QTest::newRow("codes") << Finding{CheckId::Codes, {}, {u"%d"}} << u"none, the reference has %d"_s;
        // The list holds one empty string, which means a text without an end mark; an empty list
        // would not say that.
        QTest::newRow("end mark lost") << Finding{CheckId::EndPunctuation, {u""}, {u"."}}
                                       << u"ends with no mark, the reference with \".\""_s;
        // A closing bracket in expected tells that an opening one was left open; the next row
        // leaves expected empty for a closing one without a partner.
        QTest::newRow("bracket not closed") << Finding{CheckId::Brackets, {u"("}, {u")"}}
                                            << u"\"(\" is not closed by \")\""_s;
        QTest::newRow("bracket closes nothing") << Finding{CheckId::Brackets, {u")"}, {}} << u"\")\" closes nothing"_s;
        QTest::newRow("unchanged") << Finding{CheckId::Unchanged, {}, {}} << u"the same as the reference's text"_s;
        // A count of 1 takes "way", a larger one "ways".
        QTest::newRow("one other translation") << Finding{CheckId::Inconsistent, {}, {}, 0, 1}
                                               << u"the same reference text is translated 1 other way elsewhere"_s;
        QTest::newRow("other translations") << Finding{CheckId::Inconsistent, {}, {}, 0, 3}
                                            << u"the same reference text is translated 3 other ways elsewhere"_s;
        // The lists pair up by position, and a bar parts the translations that would do for one
        // term. The CR LF inside a term is escaped, so the message stays on one line.
        QTest::newRow("glossary terms") << Finding{CheckId::Glossary, {u"карты", u"звёздного\r\nкрейсера"}, {u"map|chart", u"star cruiser"}}
                                        << u"\"карты\" is not translated as \"map\" or \"chart\"; \"звёздного\\r\\nкрейсера\" is not translated as \"star cruiser\""_s;
    }

    void words()
    {
        QFETCH(Finding, finding);
        QFETCH(QString, english);
        // The wording is looked up by the finding's own kind, so the CheckId in a row also picks
        // the function under test.
        const CheckInfo& check = InfoOf(finding.check);
        QCOMPARE(Q(check.english(finding)), english);
    }
};

QTEST_GUILESS_MAIN(TestCheckWords)
#include "tst_checkwords.moc"
