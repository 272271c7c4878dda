#include "StatementFixture.h"

#include "billdata/BillDataFile.h"
#include "platform/quickreport/output/PdfExport.h"
#include "reports/ServiceContact.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString withoutWhitespace(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// The text of a PDF file in content order. pdftotext turns blanks of any width,
// the ideographic space among them, into word gaps, so all of them are dropped.
QString pdfTextWithoutBlanks(const QString &pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QString();
    return withoutWhitespace(QString::fromUtf8(pdftotext.readAllStandardOutput()));
}

// The bundled example, as the batch driver would hand it over: the page value
// holds every fixed text exactly, and so does the PDF made by a second build.
TEST(StatementPdf, ExampleStatementPrintsEveryFixedText)
{
    Statement statement(BillDataFile::load(QByteArrayLiteral(STATEMENT_EXAMPLE)));
    const QStringList pageTexts = allPrintedTexts(statement.build());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdfPath = dir.filePath(QStringLiteral("statement.pdf"));
    qr::exportToPdf(statement.report(), pdfPath);
    const QString pdfText = pdfTextWithoutBlanks(pdfPath);
    ASSERT_FALSE(pdfText.isEmpty());

    const QStringList expected = {
        QStringLiteral("对账单"),
        QStringLiteral("投资人名称："),
        QStringLiteral("账　　　号："),
        QStringLiteral("证件类型："),
        QStringLiteral("证件号码："),
        QStringLiteral("对账起止日期："),
        QStringLiteral("账户余额"),
        QStringLiteral("产品代码"),
        QStringLiteral("产品名称"),
        QStringLiteral("收费方式"),
        QStringLiteral("分红方式"),
        QStringLiteral("份额余额(份)"),
        QStringLiteral("期末净值(元)"),
        QStringLiteral("参考市值(元)"),
        QStringLiteral("销售机构"),
        QStringLiteral("交易明细"),
        QStringLiteral("确认日期"),
        QStringLiteral("业务类型"),
        QStringLiteral("份额净值"),
        QStringLiteral("(元)"),
        QStringLiteral("确认金额"),
        QStringLiteral("确认份额(份)"),
        QStringLiteral("手续费(元)"),
        QStringLiteral("温馨提示："),
        QStringLiteral("1、本账单记录的信息仅供参考，不作为任何权利凭证。最终确认结果请以注册登记机构的记录为准。"),
        QStringLiteral("2、为保证客户服务信息的及时送达，如若您的联系信息发生变动请及时向汐岚明川基金管理有限公司更新。"
                       "如您对本账单有任何疑问或者意"),
        QStringLiteral("见，欢迎致电汐岚明川基金客服热线") + ServiceContact::ServiceHotline
            + QStringLiteral("或发送邮件至") + ServiceContact::ServiceEmail + QStringLiteral("。"),
        QStringLiteral("风险提示："),
        QStringLiteral("本资料仅为客户服务信息，不构成对于投资者的实质性建议或承诺，也不作为任何法律文件。"
                       "本资料中全部内容均为截止发布日的信息，如"),
        QStringLiteral("有变更，请以最新信息为准。基金的过往业绩并不预示其未来表现，"
                       "汐岚明川基金管理有限公司管理的其他基金的业绩并不构成基金业绩表"),
        QStringLiteral("现的保证。本公司纸质开户确认书及对账单等资料采用邮政平信邮寄方式，"
                       "不能保证邮寄资料的完全送达。对邮寄过程中信件丢失导致的任"),
        QStringLiteral("何直接或间接地损失，本公司不承担任何赔偿责任。市场有风险，投资需谨慎。"
                       "投资者购买基金时，应仔细阅读基金的《基金合同》和《招"),
        QStringLiteral("募说明书》，全面认识基金产品的风险收益特征和产品特性，充分考虑自身的风险承受能力，"
                       "理性判断市场，对投资基金的意愿、时机、数"),
        QStringLiteral("量等投资行为作出独立决策。"),
        // From the example's data: the period and the address without its blanks.
        QStringLiteral("2024-01-01至2024-06-30"),
        QStringLiteral("云岚省明川市汐水区望潮路18号听澜苑3栋502室"),
    };
    for (const QString &text : expected) {
        EXPECT_TRUE(pageTexts.contains(text)) << text.toStdString();
        EXPECT_TRUE(pdfText.contains(withoutWhitespace(text))) << text.toStdString();
    }
}

} // namespace
