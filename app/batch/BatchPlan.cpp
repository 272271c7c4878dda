#include "BatchPlan.h"

#include <QFile>
#include <QSet>

namespace {

// The base name without its last extension; the name's own bytes.
QByteArray baseNameOf(const QByteArray &path)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

std::vector<BatchInput> planBatch(const QByteArrayList &inputPaths, const QByteArray &pdfDirectory)
{
    std::vector<BatchInput> inputs;
    inputs.reserve(std::size_t(inputPaths.size()));
    const QByteArray folder = pdfDirectory.endsWith('/') ? pdfDirectory : pdfDirectory + '/';
    QSet<QByteArray> claimed;
    for (const QByteArray &path : inputPaths) {
        BatchInput input{path, {}, {}};
        if (!pdfDirectory.isEmpty()) {
            input.pdfPath = folder + baseNameOf(path) + ".pdf";
            if (claimed.contains(input.pdfPath))
                input.refusal = QStringLiteral("%1 is written from an earlier input of this batch")
                                    .arg(QFile::decodeName(input.pdfPath));
            else
                claimed.insert(input.pdfPath);
        }
        inputs.push_back(std::move(input));
    }
    return inputs;
}
