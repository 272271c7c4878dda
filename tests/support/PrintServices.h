#pragma once

#include <QString>

#include <chrono>
#include <vector>

// The CUPS servers and X server started by scripts/test-services.sh, as the
// printing tests and benchmarks see them.
namespace printservices {

inline constexpr const char *fileQueue = "BillPrintFile";         // the default; keeps the PDF it is sent
inline constexpr const char *cupsPdfQueue = "BillPrintCupsPdf";   // the cups-pdf driver
inline constexpr const char *postScriptQueue = "BillPrintPostScript"; // writes what a PostScript printer gets
inline constexpr const char *rejectingQueue = "BillPrintRejecting"; // takes no jobs
inline constexpr const char *notDefaultQueue = "BillPrintNotDefault"; // on the no-default server

// What is missing for the tests to run, as one line, or an empty text.
QString missingServices();

// Socket of the CUPS server that has a queue but no default printer.
QString noDefaultServer();

enum class JobState { Pending, Completed, Failed };

struct Job {
    int id = 0;
    QString title;
    JobState state = JobState::Pending;
};

// Every job the queue has seen, oldest first.
std::vector<Job> jobsOf(const char *queue);
// The id of the queue's newest job, 0 when it has none. Job ids count across
// all queues of a server.
int newestJobId(const char *queue);
// The queue's jobs that came after the given one.
std::vector<Job> jobsAfter(const char *queue, int jobId);
// Waits until the job has been printed or has failed; a job still pending
// after the timeout comes back as it is.
Job waitUntilDone(const char *queue, int jobId,
                  std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The file a file-device queue writes its jobs to.
QString outputFileOf(const char *queue);


// Selects another CUPS server for this thread for as long as it lives.
class CupsServerOverride {
public:
    explicit CupsServerOverride(const QString &server);
    ~CupsServerOverride();
    CupsServerOverride(const CupsServerOverride &) = delete;
    CupsServerOverride &operator=(const CupsServerOverride &) = delete;
};

} // namespace printservices
