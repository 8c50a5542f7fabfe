#pragma once

// The progress of one computation of the current scan (ScanProgressModel::CalculationItem).
//
// It keeps the progress last reported and, when the reporter gives a maximum,
// moves the shown progress towards it on its own every 0.1 s:
//     shown = progress + (max - progress) * dt / (dt + weight / 10)
// half-way to the maximum weight/10 seconds after the last report, never
// reaching it; a new report restarts the curve from the reported value.
// Once finished it ignores further reports.
//
//     auto item = CalculationItem::create(ComputationType::scanDirectories(), tickQueue, listenerQueue, clock);
//     item->setListener(model);
//     item->start(1.0 / 3);   // approaches 1/3
//     item->update(1.0 / 3, 2.0 / 3);
//     item->finish();
//
// Every call of the listener is queued on `listenerQueue` (serial), in order,
// outside the item's lock: the item never calls its listener synchronously.

#include "foundation/Executor.h"
#include "model/progress/ComputationType.h"
#include "model/progress/Progress.h"
#include "model/progress/ProgressDescriptor.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tdl::model {

class CalculationItem;

// Held weakly; called on the item's listener queue.
class CalculationItemListener {
public:
    virtual ~CalculationItemListener() = default;
    virtual void calculationItemDidStart(CalculationItem& item) = 0;
    virtual void calculationItemDidUpdate(CalculationItem& item) = 0;
    virtual void calculationItemDidFinish(CalculationItem& item) = 0;
};

class CalculationItem final : public std::enable_shared_from_this<CalculationItem> {
public:
    // `queue` runs the approach ticks; `listenerQueue` (serial) every listener call.
    static std::shared_ptr<CalculationItem> create(ComputationType type, std::shared_ptr<foundation::Executor> queue,
                                                   std::shared_ptr<foundation::Executor> listenerQueue,
                                                   std::shared_ptr<foundation::Clock> clock);

    void setListener(std::weak_ptr<CalculationItemListener> listener);

    // Progress 0 approaching `maxProgress`; the start report goes out even when finished.
    void start(std::optional<double> maxProgress);
    void update(double progress, std::optional<double> maxProgress);
    void finish();

    Progress progress() const;
    double weight() const { return m_type.weight(); }
    ComputationType type() const { return m_type; }

    std::shared_ptr<const ProgressDescriptor> progressDescriptor() const;
    void setProgressDescriptor(std::shared_ptr<const ProgressDescriptor> descriptor);
    std::optional<std::string> progressDescription() const;

private:
    struct State {
        bool finished = false;
        double progress = 0.0;
        std::optional<double> maxProgress;
        double time = 0.0;  // seconds on the clock
    };

    CalculationItem(ComputationType type, std::shared_ptr<foundation::Executor> queue,
                    std::shared_ptr<foundation::Executor> listenerQueue, std::shared_ptr<foundation::Clock> clock);

    double now() const;
    void applyState();
    void progressDidChange(const Progress& previous);
    void scheduleTick();
    void tick();

    // Guards m_privateProgress, m_state, m_progressDescriptor and m_listener.
    mutable std::recursive_mutex m_lock;
    std::shared_ptr<foundation::Executor> m_listenerQueue;
    std::weak_ptr<CalculationItemListener> m_listener;
    const ComputationType m_type;
    Progress m_privateProgress = Progress::inProgress(0.0);
    State m_state;
    std::shared_ptr<foundation::Executor> m_queue;
    std::shared_ptr<const ProgressDescriptor> m_progressDescriptor;
    std::shared_ptr<foundation::Clock> m_clock;
};

}  // namespace tdl::model
