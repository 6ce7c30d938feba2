// What the status line says of each kind of finding, in Russian words: what is missing or extra
// against the reference, which line and how long, with the forms a number takes.
#include "ui/checks/CheckTexts.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Needed for the Finding column below: QTest stores and fetches row values by meta type.
Q_DECLARE_METATYPE(Finding)

class TestProblemTexts : public QObject {
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<Finding>("finding");
        QTest::addColumn<QString>("status");
        // The part before the colon is the check's label, the rest the wording for this finding;
        // the comparison covers both as one string.
        QTest::newRow("lone LF") << Finding{CheckId::LineBreak, {u"LF"}, {}}
                                 << u"Переносы строк: одиночный LF вместо CR LF"_s;
        // Two kinds of break turn the adjective plural and are joined by "и" instead of a comma.
        QTest::newRow("lone CR and LF") << Finding{CheckId::LineBreak, {u"CR", u"LF"}, {}}
                                        << u"Переносы строк: одиночные CR и LF вместо CR LF"_s;
        QTest::newRow("one new character") << Finding{CheckId::NewCharacter, {u"™"}, {}}
                                           << u"Новые символы: в шрифтах игры может не быть символа «™» U+2122"_s;
        // Several characters take the plural "символов". The control character is named by its
        // number alone, and the surrogate pair counts as one character with one number.
        QTest::newRow("new characters, a control among them")
            << Finding{CheckId::NewCharacter, {u"ǅ", u"\x01", u"😀"}, {}}
            << u"Новые символы: в шрифтах игры может не быть символов «ǅ» U+01C5, U+0001, «😀» U+1F600"_s;
        QTest::newRow("empty") << Finding{CheckId::Empty, {}, {}} << u"Пустой текст: в эталоне текст есть"_s;
        // The noun follows the text's own count: 1 строка, 3 строки, 11 строк. The reference's
        // count stands alone, so it needs no form.
        QTest::newRow("one line") << Finding{CheckId::LineCount, {}, {}, 0, 1, 2}
                                  << u"Строки: 1 строка, а в эталоне 2"_s;
        QTest::newRow("three lines") << Finding{CheckId::LineCount, {}, {}, 0, 3, 2}
                                     << u"Строки: 3 строки, а в эталоне 2"_s;
        // Eleven ends in 1 but takes the form of many, so the last digit alone does not decide; 21
        // further down does take the singular.
        QTest::newRow("eleven lines") << Finding{CheckId::LineCount, {}, {}, 0, 11, 1}
                                      << u"Строки: 11 строк, а в эталоне 1"_s;
        // The last four numbers are the line, its length, the limit and the reference's longest
        // line. With that last one set, the text says what the line is measured against.
        QTest::newRow("longer than the reference's")
            << Finding{CheckId::LineLength, {}, {}, 1, 36, 33, 26}
            << u"Длина строки: строка 1 длиннее эталонной: 36 знаков, в эталоне 26, допустимо до 33"_s;
        QTest::newRow("twenty-one characters")
            << Finding{CheckId::LineLength, {}, {}, 2, 21, 20, 10}
            << u"Длина строки: строка 2 длиннее эталонной: 21 знак, в эталоне 10, допустимо до 20"_s;
        // No reference length is given, so the wording turns to the absolute limit and leaves the
        // reference out. 102 ends in 2 and takes "знака".
        QTest::newRow("past the absolute limit") << Finding{CheckId::LineLength, {}, {}, 3, 102, 100}
                                                 << u"Длина строки: строка 3 длиннее допустимого: 102 знака, допустимо до 100"_s;
        // The leading blanks agree and are left out. An end without blanks is called "ничего",
        // since empty quotes would be hard to read.
        QTest::newRow("blank added at the end") << Finding{CheckId::Whitespace, {u"", u" "}, {u"", u""}}
                                                << u"Пробелы по краям: в конце « », а в эталоне ничего"_s;
        // Both ends differ, so both are told, leading first. Tabs and line breaks are escaped,
        // which keeps the status on one line.
        QTest::newRow("blanks differ at both ends")
            << Finding{CheckId::Whitespace, {u"\t", u""}, {u" ", u"\r\n"}}
            << u"Пробелы по краям: в начале «\\t», а в эталоне « »; в конце ничего, а в эталоне «\\r\\n»"_s;
        QTest::newRow("double-space") << Finding{CheckId::DoubleSpace, {}, {}, 2} << u"Два пробела подряд: в строке 2"_s;
        // Which list is filled picks the wording: expected alone is missing, found alone is extra,
        // both together make "вместо". Each of the first two also has a singular and a plural
        // form.
        QTest::newRow("a number missing") << Finding{CheckId::Numbers, {}, {u"3"}}
                                          << u"Числа: нет числа 3 из эталона"_s;
        QTest::newRow("numbers missing") << Finding{CheckId::Numbers, {}, {u"3", u"10"}}
                                         << u"Числа: нет чисел 3, 10 из эталона"_s;
        QTest::newRow("a number extra") << Finding{CheckId::Numbers, {u"7"}, {}}
                                        << u"Числа: лишнее число 7, в эталоне его нет"_s;
        QTest::newRow("numbers extra") << Finding{CheckId::Numbers, {u"3", u"7"}, {}}
                                       << u"Числа: лишние числа 3, 7, в эталоне их нет"_s;
        // With both sides filled no noun is used, so no form has to agree with the number of
        // items.
        QTest::newRow("a number changed") << Finding{CheckId::Numbers, {u"3"}, {u"4"}}
                                          << u"Числа: 3 вместо 4 из эталона"_s;
        QTest::newRow("a code missing") << Finding{CheckId::Codes, {}, {u"%d"}} << u"Коды: нет кода %d из эталона"_s;
        QTest::newRow("codes missing") << Finding{CheckId::Codes, {}, {u"%d", u"{name}"}}
                                       << u"Коды: нет кодов %d, {name} из эталона"_s;
        QTest::newRow("a code extra") << Finding{CheckId::Codes, {u"%d"}, {}} << u"Коды: лишний код %d, в эталоне его нет"_s;
        QTest::newRow("codes extra") << Finding{CheckId::Codes, {u"<b>", u"</b>"}, {}}
                                     << u"Коды: лишние коды <b>, </b>, в эталоне их нет"_s;
        // Two codes on each side are joined by commas around one "вместо"; they are not paired off
        // one by one.
        QTest::newRow("codes changed") << Finding{CheckId::Codes, {u"</b>", u"<b>"}, {u"</i>", u"<i>"}}
                                       << u"Коды: </b>, <b> вместо </i>, <i> из эталона"_s;
        // Each list holds one string, and an empty one means no mark. The choice between lost,
        // added and changed therefore rests on the strings, not on whether the lists are empty.
        QTest::newRow("end mark lost") << Finding{CheckId::EndPunctuation, {u""}, {u"!"}}
                                       << u"Знак в конце: нет знака «!» из эталона"_s;
        QTest::newRow("end mark added") << Finding{CheckId::EndPunctuation, {u"."}, {u""}}
                                        << u"Знак в конце: лишний знак «.», в эталоне его нет"_s;
        QTest::newRow("end mark changed") << Finding{CheckId::EndPunctuation, {u"."}, {u"?"}}
                                          << u"Знак в конце: «.» вместо «?» из эталона"_s;
        // The second list names the bracket that should have closed the first; without it, as in
        // the next row, the found bracket is itself a closing one.
        QTest::newRow("bracket not closed") << Finding{CheckId::Brackets, {u"("}, {u")"}}
                                            << u"Скобки и кавычки: «(» без закрывающей «)»"_s;
        QTest::newRow("bracket closes nothing") << Finding{CheckId::Brackets, {u")"}, {}}
                                                << u"Скобки и кавычки: «)» без открывающей"_s;
        QTest::newRow("unchanged") << Finding{CheckId::Unchanged, {}, {}} << u"Как в эталоне: текст не переведен"_s;
        // The count alone changes the ending: 1 вариант, 2 варианта, 11 вариантов, the teens again
        // taking the form of many.
        QTest::newRow("another translation") << Finding{CheckId::Inconsistent, {}, {}, 0, 1}
                                             << u"Перевод: в других записях тот же текст эталона переведен иначе (1 вариант)"_s;
        QTest::newRow("two other translations") << Finding{CheckId::Inconsistent, {}, {}, 0, 2}
                                                << u"Перевод: в других записях тот же текст эталона переведен иначе (2 варианта)"_s;
        QTest::newRow("eleven other translations")
            << Finding{CheckId::Inconsistent, {}, {}, 0, 11}
            << u"Перевод: в других записях тот же текст эталона переведен иначе (11 вариантов)"_s;
        // Term and translations pair up by position. The bar in "map|chart" becomes "или", and a
        // semicolon parts one term from the next.
        QTest::newRow("glossary terms") << Finding{CheckId::Glossary, {u"карты", u"пилоту"}, {u"map|chart", u"pilot"}}
                                        << u"Глоссарий: нет перевода «map» или «chart» для «карты»; нет перевода «pilot» для «пилоту»"_s;
        QTest::newRow("an unknown word") << Finding{CheckId::Spelling, {u"пелот"}, {}}
                                         << u"Орфография: неизвестное слово: пелот"_s;
        // Words are listed in the order of the finding and keep their capitals; the label's noun
        // turns plural with the second one.
        QTest::newRow("unknown words") << Finding{CheckId::Spelling, {u"пелот", u"Зорхаг"}, {}}
                                       << u"Орфография: неизвестные слова: пелот, Зорхаг"_s;
        QTest::newRow("a character outside the fonts") << Finding{CheckId::Characters, {u"™"}, {}}
                                                       << u"Нет в шрифтах: символа нет в файле символов шрифтов: «™» U+2122"_s;
        // Characters are named as in the new characters' wording, but the sentence speaks of the
        // fonts' characters file, so the two checks can be told apart.
        QTest::newRow("characters outside the fonts, a control one too")
            << Finding{CheckId::Characters, {u"\u0007", u"😀"}, {}}
            << u"Нет в шрифтах: символов нет в файле символов шрифтов: U+0007, «😀» U+1F600"_s;
    }

    void words()
    {
        QFETCH(Finding, finding);
        QFETCH(QString, status);
        // ProblemsText takes a list of findings; with one in it, no separator may appear.
        QCOMPARE(ProblemsText({finding}), status);
    }

    // Each finding after its check's label, in the order found.
    void severalFindings()
    {
        // Findings are parted by "; ", which also parts the pieces inside one finding, so a label
        // shows where the next finding starts.
        QCOMPARE(ProblemsText({Finding{CheckId::LineBreak, {u"LF"}, {}}, Finding{CheckId::Numbers, {u"3"}, {u"4"}}}),
                 u"Переносы строк: одиночный LF вместо CR LF; Числа: 3 вместо 4 из эталона"_s);
    }
};

// The wording needs no window, so the test runs on QCoreApplication without a display. The moc
// file has to be included after the class, since Q_OBJECT stands in a .cpp file.
QTEST_GUILESS_MAIN(TestProblemTexts)
#include "tst_problemtexts.moc"
