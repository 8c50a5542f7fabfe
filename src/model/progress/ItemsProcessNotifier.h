#pragma once

// Turns processed-item counts from many threads into one report every 0.1 s.
//
//     auto notifier = ItemsProcessNotifier::create(total, [](ItemsProcessStateData d) { ... }, globalQueue);
//     notifier->start();          // reports at once, then every 0.1 s on `globalQueue`
//     notifier->addProcessed(1);  // any thread
//     notifier->finish();         // one last report, then no more
//
// Until finish() each armed report holds the notifier strongly: a notifier that
// is started and never finished reports for as long as its queue runs.
// start() and finish() are called by the one owner of the step.

#include "foundation/Executor.h"
#include "model/progress/ItemsProcessStateData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace tdl::model {

class ItemsProcessNotifier final : public std::enable_shared_from_this<ItemsProcessNotifier> {
public:
    using NotifyAction = std::function<void(ItemsProcessStateData)>;

    // `queue` runs the repeating reports (a concurrent queue in the app).
    static std::shared_ptr<ItemsProcessNotifier> create(std::int64_t totalCount, NotifyAction notifyAction,
                                                        std::shared_ptr<foundation::Executor> queue);

    // The report interval.
    static constexpr double updateTimeInterval = 0.1;  // seconds

    // Reports at once on the calling thread; a second call does nothing.
    void start();
    void addProcessed(std::int64_t count);
    // Reports once more on the calling thread and ends the reports; a second call does nothing.
    void finish();

private:
    ItemsProcessNotifier(std::int64_t totalCount, NotifyAction notifyAction,
                         std::shared_ptr<foundation::Executor> queue);
    void notify();

    std::shared_ptr<foundation::Executor> m_queue;
    std::mutex m_accessQueue;  // guards m_processedCount and m_isCanceled
    std::int64_t m_processedCount = 0;
    const std::int64_t m_totalCount;
    const NotifyAction m_notifyAction;
    bool m_isStarted = false;  // owner's thread only
    bool m_isCanceled = false;
};

// processed / total in single precision while processed < total and total > 0; else 1.
float progressFraction(std::int64_t processed, std::int64_t total);

// A fraction of elapsed seconds: 80 % at 50 s, 100 % from 150 s, linear in between.
float progressCurve(double t);

}  // namespace tdl::model
