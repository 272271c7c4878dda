/*
 * Exports the confirmation to a PDF and reads its text back with the pdftotext tool to check that
 * every fixed text and some of the run-time values were really printed. Both sides are stripped of
 * white space before the comparison.
 */
#include "ConfirmationRun.h"

#include "platform/quickreport/output/PdfExport.h"
#include "reports/ServiceContact.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// pdftotext spaces text as it sees fit, so texts are compared without any
// white space; its layout mode keeps each printed line on one line.
QString withoutWhiteSpace(const QString &text)
{
    // QChar::isSpace also matches U+3000, so the ideographic space in the address and in the
    // labels is removed as well.
    QString kept;
    for (const QChar c : text)
        if (!c.isSpace()) // the ideographic space included
            kept += c;
    return kept;
}

QString pdfText(const QString &pdfPath)
{
    QProcess pdftotext;
    // "-" sends the text to standard output as UTF-8. Layout mode keeps each printed line of the
    // notice together.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                     QStringLiteral("-")});
    // A tool that fails to start, runs longer than 60 s, or exits non-zero yields an empty string,
    // which the test's ASSERT_FALSE then reports.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

TEST(ConfirmationPdf, HoldsEveryFixedTextAndTheInvestorsData)
{
    ConfirmationRun run(typicalRecordLines());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdfPath = dir.filePath(QStringLiteral("confirmation.pdf"));
    qr::exportToPdf(run.report, pdfPath);

    const QString text = withoutWhiteSpace(pdfText(pdfPath));
    ASSERT_FALSE(text.isEmpty());
    // The notice is listed one printed line at a time, and adjacent literals join into one line.
    // The last entries are the investor's values and the two halves of a fitted business type.
    const QStringList expected = {
        "开户确认书", "投资人名称：", "账　　　号：", "证件类型：", "联系地址：", "邮政编码：",
        "联系电话：", "经 办 人：", "销售机构：", "证件号码：", "电子邮件：", "手    机：",
        "开户确认日期：", "认购/参与确认", "确认日期", "业务类型", "产品名称", "收费模式",
        "申请金额", "份额净值", "确认份额", "手续费", "销售机构", "分红方式", "温馨提示：",
        "1、本确认书记录的信息仅供参考，不作为任何权利凭证。最终确认结果请以注册登记机构的记录为准。",
        "2、为保证客户服务信息的及时送达，如若您的联系信息发生变动请及时向汐岚明川基金管理有限公司更新。"
        "如您对本确认书有任何疑问或者",
        "意见，欢迎致电汐岚明川基金客服热线" + ServiceContact::ServiceHotline + "或发送邮件至"
            + ServiceContact::ServiceEmail + "。",
        "风险提示：",
        "本资料仅为客户服务信息，不构成对于投资者的实质性建议或承诺，也不作为任何法律文件。"
        "本资料中全部内容均为截止发布日的信息，如",
        "有变更，请以最新信息为准。基金的过往业绩并不预示其未来表现，"
        "汐岚明川基金管理有限公司管理的其他基金的业绩并不构成基金业绩表",
        "现的保证。本公司纸质开户确认书及对账单等资料采用邮政平信邮寄方式，不能保证邮寄资料的完全送达。"
        "对邮寄过程中信件丢失导致的任",
        "何直接或间接地损失，本公司不承担任何赔偿责任。市场有风险，投资需谨慎。"
        "投资者购买基金时，应仔细阅读基金的《基金合同》和《招",
        "募说明书》，全面认识基金产品的风险收益特征和产品特性，充分考虑自身的风险承受能力，"
        "理性判断市场，对投资基金的意愿、时机、数",
        "量等投资行为作出独立决策。",
        // Run-time values.
        "518000", "汐岚省明川市　滨江路18号", "林晓岚", "880012345678", "明川稳健债券A",
        "基金定期定", "额申购",
    };
    for (const QString &fixed : expected)
        EXPECT_TRUE(text.contains(withoutWhiteSpace(fixed))) << fixed.toStdString();
}

} // namespace
