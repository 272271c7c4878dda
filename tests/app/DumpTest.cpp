/*
 * Runs the built program with --dump on fixture files and checks the JSON it writes to standard
 * output. The checks cover the document kind, separator and quote mark, the header record's
 * fields, the rows of mdtTemp2 and mdtTemp3, and the error and exit code for bad input. ProgramRun
 * starts the binary and dump parses its output. A file that cannot be opened, help, version and
 * option rejection are checked through exit code and standard error instead.
 */
#include "ProgramRun.h"
#include "QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

ProgramRun runProgram(const QStringList &arguments)
{
    ProgramRun run{QStringLiteral(BILLPRINT_BINARY), arguments};
    // 30000 ms, that is 30 s for each run.
    run.timeoutMs = 30000;
    run.run();
    return run;
}

QString fixture(const char *name)
{
    return QStringLiteral(DUMP_FIXTURES "/") + QLatin1StringView(name);
}

// A failed parse is reported by the expectation and yields an empty object, since
// QJsonDocument::object() of a non-object document is empty.
QJsonObject dump(const QString &file, const QString &argument2, const QString &argument3,
                 int expectedExitCode = 0)
{
    const ProgramRun run = runProgram({file, argument2, argument3, u"--dump"_s});
    EXPECT_EQ(run.exitCode, expectedExitCode) << run.standardError.toStdString();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(run.standardOutput, &parseError);
    EXPECT_EQ(parseError.error, QJsonParseError::NoError) << run.standardOutput.toStdString();
    return document.object();
}

// A table's rows, each with its trailing empty columns left off; every row must
// have all 40 columns.
QList<QStringList> rows(const QJsonValue &table)
{
    QList<QStringList> result;
    for (const QJsonValue &row : table.toArray()) {
        EXPECT_EQ(row.toArray().size(), 40);
        QStringList values = row.toVariant().toStringList();
        // A row whose columns are all empty becomes an empty list.
        while (!values.isEmpty() && values.last().isEmpty())
            values.removeLast();
        result.append(values);
    }
    return result;
}

TEST(Dump, ShowsWhatARunReadsFromAStatement)
{
    // The path comes with blanks around it, which loading drops.
    const QJsonObject json =
        dump(u" "_s + fixture("statement.txt") + u"\t"_s, u"-separator-----,"_s, u"-quote-mark---@"_s);
    EXPECT_EQ(json.value("documentKind").toString(), u"1"_s);
    EXPECT_EQ(json.value("outputMode").toString(), u"0"_s);
    EXPECT_EQ(json.value("periodBegin").toString(), u"20240101"_s);
    EXPECT_EQ(json.value("periodEnd").toString(), u"20240131"_s);
    // "-separator-----," has ',' at index 15 and "-quote-mark---@" has '@' at index 14, which
    // stands for the double quote.
    EXPECT_EQ(json.value("separator").toString(), u","_s);
    EXPECT_EQ(json.value("quoteMark").toString(), u"\""_s);
    EXPECT_EQ(json.value("lineCount").toInt(), 10);
    EXPECT_EQ(json.value("headerLine").toInt(), 4);
    // The file quotes with apostrophes. Quote marks around later fields go by
    // position whatever they are, but the opening one of field 1 only goes
    // with the quote removal.
    EXPECT_EQ(json.value("header").toObject().value("1").toString(), u"'1"_s);
    EXPECT_EQ(json.value("header").toObject().value("2").toString(), u"张三"_s);
    EXPECT_EQ(json.value("header").toObject().size(), 8);
    EXPECT_TRUE(json.value("error").isNull());

    // Here the quote mark is the apostrophe, so field 1 loses it and reads "1" rather than "'1".
    const QJsonObject apostrophes =
        dump(fixture("statement.txt"), u"0123456789abcde,"_s, u"0123456789abcd'"_s);
    EXPECT_EQ(apostrophes.value("header").toObject().toVariantMap(),
              (QVariantMap{{u"1"_s, u"1"_s},
                           {u"2"_s, u"张三"_s},
                           {u"3"_s, u"100080"_s},
                           {u"4"_s, u"北京市海淀区中关村大街1号"_s},
                           {u"5"_s, u"A0001"_s},
                           {u"6"_s, u"身份证"_s},
                           {u"7"_s, u"110101199001011234"_s},
                           {u"8"_s, u"13800000000"_s}}));
    // Only trailing empty columns were dropped, so the empty third column of the first row stays
    // in place.
    EXPECT_EQ(rows(apostrophes.value("mdtTemp2")),
              (QList<QStringList>{{u"2"_s, u"汐岚明川稳健增长混合"_s, u""_s, u"00.00"_s, u"1.2345"_s},
                                  {u"2"_s, u"汐岚明川货币A"_s, u"200.00"_s, u"1.0000"_s}}));
    EXPECT_EQ(rows(apostrophes.value("mdtTemp3")),
              (QList<QStringList>{
                  {u"3"_s, u"20240105"_s, u"申购"_s, u"汐岚明川稳健增长混合"_s, u"500.00"_s},
                  {u"3"_s, u"20240110"_s, u"赎回"_s, u"汐岚明川货币A"_s, u"100.00"_s},
                  {u"3"_s, u"20240120"_s, u"分红"_s, u"汐岚明川货币A"_s, u"1.23"_s}}));
}

TEST(Dump, NeverTakesATrailByteForTheSeparator)
{
    // The separator is '|' and the quote mark an apostrophe. The expected fields, with a multibyte
    // character inside, show no split at a byte equal to the separator, and "c,d" stays one field
    // because the comma does not separate here.
    const QJsonObject json =
        dump(fixture("separator-in-trail-byte.txt"), u"0123456789abcde|"_s, u"0123456789abcd'"_s);
    EXPECT_EQ(json.value("separator").toString(), u"|"_s);
    EXPECT_EQ(json.value("quoteMark").toString(), u"'"_s);
    EXPECT_EQ(json.value("header").toObject().toVariantMap(),
              (QVariantMap{{u"1"_s, u"1"_s}, {u"2"_s, u"眧"_s}}));
    EXPECT_EQ(rows(json.value("mdtTemp2")),
              (QList<QStringList>{{u"2"_s, u"a眧b"_s, u"c,d"_s, u"e"_s}}));
}

TEST(Dump, ShowsTheErrorAndTheRowsPostedBeforeIt)
{
    // Empty arguments 2 and 3 keep the default separator and quote mark. The run ends with exit
    // code 1 yet still writes its JSON.
    const QJsonObject json = dump(fixture("too-many-fields.txt"), u""_s, u""_s, 1);
    EXPECT_EQ(json.value("error").toString(), u"mdtTemp2: Field 'c_col41' not found"_s);
    EXPECT_EQ(json.value("mdtTemp2").toArray().size(), 0);
    // The row posted to mdtTemp3 before the failure is kept, and its "'3" is unchanged because the
    // default quote mark is the double quote.
    EXPECT_EQ(rows(json.value("mdtTemp3")), (QList<QStringList>{{u"'3"_s, u"before"_s}}));
}

TEST(Dump, ReadsLine0WhenThereIsNoHeaderRecord)
{
    const QJsonObject json = dump(fixture("no-header.txt"), u""_s, u""_s);
    EXPECT_EQ(json.value("documentKind").toString(), u"0"_s);
    // outputMode keeps its blanks untrimmed.
    EXPECT_EQ(json.value("outputMode").toString(), u" 1 "_s);
    EXPECT_EQ(json.value("lineCount").toInt(), 5);
    // With no header record, headerLine is null and header is an empty object rather than absent.
    EXPECT_TRUE(json.value("headerLine").isNull());
    EXPECT_TRUE(json.value("header").isObject());
    EXPECT_TRUE(json.value("header").toObject().isEmpty());
    // The default quote mark is the double quote: the apostrophe before the
    // type stays.
    EXPECT_EQ(rows(json.value("mdtTemp3")), (QList<QStringList>{{u"'3"_s, u"甲"_s, u"乙"_s}}));
}

TEST(Dump, ReportsAFileThatCannotBeOpenedWithoutJson)
{
    // The leading blanks are trimmed from the path in the message, even when the path is empty;
    // nothing is written to standard output.
    for (const QString &path : {u"/nonexistent/bill.txt"_s, u""_s}) {
        const ProgramRun run = runProgram({u"  "_s + path, u""_s, u""_s, u"--dump"_s});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.standardError, u"Cannot open file "_s + path + u"\n"_s);
        EXPECT_TRUE(run.standardOutput.isEmpty());
    }
}

TEST(Dump, AnswersHelpVersionAndBadOptions)
{
    // Help and version exit with 0 and nothing on standard error; an unknown option exits with 2
    // and its message followed by a newline.
    const struct {
        QStringList arguments;
        int exitCode;
        QString err;
    } cases[] = {
        {{u"--help"_s}, 0, u""_s},
        {{u"--version"_s}, 0, u""_s},
        {{u"f"_s, u"a"_s, u"b"_s, u"--bogus"_s}, 2, u"Unknown option: --bogus\n"_s},
    };
    for (const auto &c : cases) {
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.standardError, c.err);
    }
}

} // namespace
