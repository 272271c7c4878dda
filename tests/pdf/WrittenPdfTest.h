#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test that writes PDF files into a temporary folder of its own for the
// readers to open.
class WrittenPdfTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The path of `pdf`, written as `name` in the folder.
    QString written(const QByteArray &pdf, const QString &name = QStringLiteral("out.pdf"))
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
        return path;
    }

private:
    QTemporaryDir dir_;
};
