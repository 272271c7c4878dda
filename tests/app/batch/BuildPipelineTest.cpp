// The batch's pipeline with a stand-in for the document builder, as a
// scheduler is tested with a fake command runner: documents that are slow,
// that fail, a stop half-way, and the bound on how far the workers run ahead.

#include "app/batch/BuildPipeline.h"

#include "app/batch/BatchEvents.h"
#include "billdata/OpenedBillDataFile.h"
#include "errors/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// What the stand-in builders do and what they saw, shared by all workers.
// An input's number is its position; a held input is built only once the
// test lets it go.
class Script {
public:
    explicit Script(std::size_t inputs) : inputs_(inputs) {}

    void hold(std::size_t input)
    {
        std::lock_guard lock(mutex_);
        held_.insert(input);
    }
    void letGo(std::size_t input)
    {
        {
            std::lock_guard lock(mutex_);
            held_.erase(input);
        }
        changed_.notify_all();
    }
    void taken(std::size_t count)
    {
        std::lock_guard lock(mutex_);
        taken_ = count;
    }

    // The builders call these.
    void begin(std::size_t input)
    {
        std::unique_lock lock(mutex_);
        started_.insert(input);
        mostAhead_ = std::max(mostAhead_, input - taken_);
        changed_.wait(lock, [&] { return !held_.contains(input); });
    }
    void builderMade(const QThread *thread)
    {
        std::lock_guard lock(mutex_);
        ++buildersMade_[thread];
    }

    std::set<std::size_t> started() const
    {
        std::lock_guard lock(mutex_);
        return started_;
    }
    // The most inputs an input was started ahead of the next to be taken.
    std::size_t mostAhead() const
    {
        std::lock_guard lock(mutex_);
        return mostAhead_;
    }
    std::map<const QThread *, int> buildersMade() const
    {
        std::lock_guard lock(mutex_);
        return buildersMade_;
    }

private:
    const std::size_t inputs_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::size_t> held_;
    std::set<std::size_t> started_;
    std::size_t taken_ = 0;
    std::size_t mostAhead_ = 0;
    std::map<const QThread *, int> buildersMade_;
};

// Opens and locks the input's file, as the document builder does, so that the
// lock travels with the outcome; an input with a refusal fails.
class FakeBuilder : public InputBuilder {
public:
    explicit FakeBuilder(Script &script) : script_(script), thread_(QThread::currentThread())
    {
        script_.builderMade(thread_);
    }

    DocumentOutcome build(const BatchInput &input) override
    {
        EXPECT_EQ(QThread::currentThread(), thread_) << "a builder is used on its own thread only";
        const std::size_t number = input.path.mid(input.path.lastIndexOf('/') + 1).toULongLong();
        script_.begin(number);
        DocumentOutcome outcome;
        outcome.pages = int(number);
        if (input.refusal) {
            outcome.message = input.refusal->message();
            return outcome;
        }
        outcome.file = std::make_unique<OpenedBillDataFile>(input.path);
        outcome.status = DocumentOutcome::Status::Done;
        return outcome;
    }

private:
    Script &script_;
    const QThread *thread_;
};

// A builder whose build of one input throws something that is not the
// program's own Error.
class ThrowingBuilder : public FakeBuilder {
public:
    ThrowingBuilder(Script &script, std::size_t throwsAt) : FakeBuilder(script), throwsAt_(throwsAt) {}

    DocumentOutcome build(const BatchInput &input) override
    {
        if (input.path.endsWith('/' + QByteArray::number(qulonglong(throwsAt_))))
            throw std::runtime_error("stand-in failure");
        return FakeBuilder::build(input);
    }

private:
    std::size_t throwsAt_;
};

class BuildPipelineTest : public ::testing::Test {
protected:
    void makeInputs(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const QString path = folder_.filePath(QString::number(i));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            inputs_.push_back({QFile::encodeName(path), {}, {}, {}});
        }
        script_ = std::make_unique<Script>(count);
    }

    BuildPipeline::MakeBuilder makeBuilder()
    {
        return [this] { return std::make_unique<FakeBuilder>(*script_); };
    }

    BuildPipeline::Built built()
    {
        return [this] { events_.post(BatchEvent::DocumentBuilt); };
    }

    // Takes the outcomes as a batch does, each as soon as it is the next in
    // order and built, until no more will come; tells the script how many
    // were taken.
    std::vector<DocumentOutcome> takeAll(BuildPipeline &pipeline)
    {
        std::vector<DocumentOutcome> outcomes;
        while (!pipeline.exhausted()) {
            if (std::optional<DocumentOutcome> outcome = pipeline.takeNext()) {
                outcomes.push_back(std::move(*outcome));
                script_->taken(outcomes.size());
            } else if (!pipeline.exhausted()) {
                EXPECT_EQ(events_.next(), BatchEvent::DocumentBuilt);
            }
        }
        return outcomes;
    }

    // Runs `action` once `condition` holds, from the event loop that runs
    // while takeAll() waits for the next document.
    void once(std::function<bool()> condition, std::function<void()> action)
    {
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, condition, action] {
            if (!condition())
                return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start(5);
    }

    bool lockedByAnotherRun(std::size_t input) const
    {
        try {
            OpenedBillDataFile again(inputs_[input].path);
            return false;
        } catch (const Error &) {
            return true;
        }
    }

    QTemporaryDir folder_;
    std::vector<BatchInput> inputs_;
    std::unique_ptr<Script> script_;
    BatchEvents events_;
};

TEST_F(BuildPipelineTest, OutcomesComeInInputOrderWhateverOrderTheyAreBuiltIn)
{
    constexpr std::size_t Inputs = 60;
    constexpr int Workers = 4;
    makeInputs(Inputs);
    inputs_[7].refusal = Error(ErrorKind::InputIsTheList);
    inputs_[30].refusal = Error(ErrorKind::InputIsTheList);
    // The first inputs finish after those that follow them.
    script_->hold(0);
    script_->hold(2);
    once([this] { return script_->started().size() >= 8; },
         [this] {
             script_->letGo(2);
             QThread::msleep(20);
             script_->letGo(0);
         });

    BuildPipeline pipeline(inputs_, Workers, makeBuilder(), 8, built());
    const std::vector<DocumentOutcome> outcomes = takeAll(pipeline);

    ASSERT_EQ(outcomes.size(), Inputs);
    for (std::size_t i = 0; i < Inputs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcomes[i].pages, int(i));
        const bool refused = i == 7 || i == 30;
        EXPECT_EQ(outcomes[i].status, refused ? DocumentOutcome::Status::Failed : DocumentOutcome::Status::Done);
        // The lock came across with the outcome, and only there.
        EXPECT_EQ(outcomes[i].file != nullptr, !refused);
        EXPECT_EQ(lockedByAnotherRun(i), !refused);
    }
    // One builder per worker thread, each made once.
    const std::map<const QThread *, int> builders = script_->buildersMade();
    EXPECT_LE(builders.size(), std::size_t(Workers));
    for (const auto &[thread, made] : builders)
        EXPECT_EQ(made, 1);
}

TEST_F(BuildPipelineTest, WorkersRunNoFurtherAheadThanTheLookAheadBehindASlowDocument)
{
    constexpr std::size_t LookAhead = 5;
    makeInputs(30);
    script_->hold(0);
    std::set<std::size_t> startedWhileHeld;
    // Long enough for the other workers to run as far ahead as they may.
    once([this] { return script_->started().size() >= LookAhead; },
         [&] {
             QThread::msleep(200);
             startedWhileHeld = script_->started();
             script_->letGo(0);
         });

    BuildPipeline pipeline(inputs_, 3, makeBuilder(), LookAhead, built());
    const std::vector<DocumentOutcome> outcomes = takeAll(pipeline);

    EXPECT_EQ(outcomes.size(), 30U);
    EXPECT_EQ(startedWhileHeld, (std::set<std::size_t>{0, 1, 2, 3, 4}));
    // The pipeline queues the next input before takeNext() returns the one
    // taken, and so before the test has counted it: one more shows here.
    EXPECT_LE(script_->mostAhead(), LookAhead);
}

TEST_F(BuildPipelineTest, StopStartsNothingMoreAndHandsOverWhatWasBeingBuilt)
{
    makeInputs(20);
    script_->hold(0);
    script_->hold(1);
    BuildPipeline pipeline(inputs_, 2, makeBuilder(), 8, built());
    once([this] { return script_->started().size() == 2; },
         [&] {
             pipeline.stop();
             script_->letGo(0);
             script_->letGo(1);
         });

    const std::vector<DocumentOutcome> outcomes = takeAll(pipeline);

    ASSERT_EQ(outcomes.size(), 2U);
    EXPECT_EQ(outcomes[0].pages, 0);
    EXPECT_EQ(outcomes[1].pages, 1);
    EXPECT_EQ(script_->started(), (std::set<std::size_t>{0, 1}));
    EXPECT_TRUE(pipeline.waitForWorkers(QDeadlineTimer(5000)));
    // The inputs queued when it stopped were never opened.
    for (std::size_t i = 2; i < inputs_.size(); ++i)
        EXPECT_FALSE(lockedByAnotherRun(i)) << i;
}

TEST_F(BuildPipelineTest, AnExceptionInABuildTaskFailsThatDocumentAndTheBatchGoesOn)
{
    constexpr std::size_t Inputs = 12;
    constexpr std::size_t Throwing = 7;
    makeInputs(Inputs);
    std::mutex made;
    bool firstMade = false;
    // The first worker to make its builder runs out of memory doing so.
    const auto makeBuilder = [&]() -> std::unique_ptr<InputBuilder> {
        std::lock_guard lock(made);
        if (!std::exchange(firstMade, true))
            throw std::bad_alloc();
        return std::make_unique<ThrowingBuilder>(*script_, Throwing);
    };

    BuildPipeline pipeline(inputs_, 2, makeBuilder, 4, built());
    const std::vector<DocumentOutcome> outcomes = takeAll(pipeline);

    ASSERT_EQ(outcomes.size(), Inputs);
    QStringList failures;
    for (std::size_t i = 0; i < Inputs; ++i) {
        SCOPED_TRACE(i);
        const bool failed = outcomes[i].status == DocumentOutcome::Status::Failed;
        if (failed)
            failures << outcomes[i].message;
        EXPECT_EQ(outcomes[i].file == nullptr, failed);
        EXPECT_EQ(lockedByAnotherRun(i), !failed);
    }
    EXPECT_EQ(outcomes[Throwing].message, u"stand-in failure"_s);
    EXPECT_EQ(failures, (QStringList{u"Not enough memory to build the document."_s, u"stand-in failure"_s}));
}

TEST_F(BuildPipelineTest, NothingWaitsForADocumentThatDoesNotFinish)
{
    makeInputs(4);
    script_->hold(0);
    BuildPipeline pipeline(inputs_, 2, makeBuilder(), 8, built());

    EXPECT_FALSE(pipeline.takeNext().has_value());
    while (!script_->started().contains(0))
        QThread::msleep(1);
    EXPECT_FALSE(pipeline.takeNext().has_value());
    EXPECT_FALSE(pipeline.exhausted());
    EXPECT_FALSE(pipeline.waitForWorkers(QDeadlineTimer(100)));
    script_->letGo(0); // so that the pipeline can end
}

} // namespace
