/*
 * Queries the X server and CUPS servers the printing tests rely on, reports in one message which
 * of them are absent, and reads a queue's jobs through cupsGetJobs. newestJobId and jobsAfter work
 * as a pair: a test records the newest id before printing, and the jobs after it are the ones its
 * print produced. waitUntilDone polls the same job list until a job leaves the pending state or
 * the time runs out. CupsServerOverride switches this thread's CUPS server with cupsSetServer and
 * resets it when destroyed.
 */
#include "PrintServices.h"

#include <QRegularExpression>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>

namespace printservices {

namespace {

// Only a completed job counts as done; aborted, canceled and stopped all count as failed, and any
// other state (pending, held, processing) stays Pending, which waitUntilDone keeps polling on.
JobState stateOf(ipp_jstate_t state)
{
    switch (state) {
    case IPP_JSTATE_COMPLETED:
        return JobState::Completed;
    case IPP_JSTATE_ABORTED:
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_STOPPED:
        return JobState::Failed;
    default:
        return JobState::Pending;
    }
}

} // namespace

QString missingServices()
{
    QStringList missing;
    // Each empty variable adds its own entry, so the message lists every absent one rather than
    // only the first.
    for (const char *variable : {"DISPLAY", "CUPS_SERVER", "BILLPRINT_TEST_CUPS_NO_DEFAULT"}) {
        if (qEnvironmentVariableIsEmpty(variable))
            missing << QStringLiteral("%1 is not set").arg(QLatin1String(variable));
    }
    // Any non-zero exit of xdpyinfo, including when it cannot be run at all, is reported as no X
    // server on that display.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")
        && std::system("xdpyinfo >/dev/null 2>&1") != 0)
        missing << QStringLiteral("no X server answers on %1").arg(qEnvironmentVariable("DISPLAY"));
    if (!qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        // With a null name cupsGetNamedDest returns the server's default destination, or null when
        // it has none; that default must be the file queue.
        cups_dest_t *defaultDest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!defaultDest || QLatin1String(defaultDest->name) != QLatin1String(fileQueue))
            missing << QStringLiteral("no CUPS server with %1 as its default printer at %2")
                           .arg(QLatin1String(fileQueue), qEnvironmentVariable("CUPS_SERVER"));
        // A null destination is passed with a count of 0, so nothing is freed for it.
        cupsFreeDests(defaultDest ? 1 : 0, defaultDest);
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("Test services missing: %1. Start them with "
                          "eval \"$(bash scripts/test-services.sh start)\"")
        .arg(missing.join(QStringLiteral("; ")));
}

QString noDefaultServer()
{
    return qEnvironmentVariable("BILLPRINT_TEST_CUPS_NO_DEFAULT");
}

std::vector<Job> jobsOf(const char *queue)
{
    cups_job_t *jobs = nullptr;
    // A myself argument of 0 asks for every user's jobs, and CUPS_WHICHJOBS_ALL includes finished
    // ones; a count of 0 or less leaves the result empty.
    const int count = cupsGetJobs(&jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    std::vector<Job> result;
    for (int i = 0; i < count; ++i)
        result.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title), stateOf(jobs[i].state)});
    cupsFreeJobs(count, jobs);
    // Sorted by id, so back() is the highest id, which newestJobId takes as the newest job.
    std::sort(result.begin(), result.end(), [](const Job &a, const Job &b) { return a.id < b.id; });
    return result;
}

int newestJobId(const char *queue)
{
    const std::vector<Job> jobs = jobsOf(queue);
    return jobs.empty() ? 0 : jobs.back().id;
}

std::vector<Job> jobsAfter(const char *queue, int jobId)
{
    std::vector<Job> jobs = jobsOf(queue);
    // Example: ids 3, 7 and 9 with jobId 7 leave only job 9.
    std::erase_if(jobs, [jobId](const Job &job) { return job.id <= jobId; });
    return jobs;
}

Job waitUntilDone(const char *queue, int jobId, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (const Job &job : jobsOf(queue)) {
            // The whole list is read again on each round; a job that is not listed yet keeps the
            // loop waiting, just as a pending one does.
            if (job.id == jobId && job.state != JobState::Pending)
                return job;
        }
        // The deadline is checked only after a listing, so even a zero timeout looks once; a job
        // never seen comes back with an empty title.
        if (std::chrono::steady_clock::now() > deadline)
            return {jobId, QString(), JobState::Pending};
        QThread::msleep(5);
    }
}

QString outputFileOf(const char *queue)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue, nullptr);
    if (!dest)
        return {};
    QString uri = QString::fromUtf8(cupsGetOption("device-uri", dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    return uri.remove(QRegularExpression(QStringLiteral("^file:(//)?")));
}

CupsServerOverride::CupsServerOverride(const QString &server)
{
    cupsSetServer(server.toUtf8().constData());
}

CupsServerOverride::~CupsServerOverride()
{
    cupsSetServer(nullptr); // back to CUPS_SERVER
}

} // namespace printservices
