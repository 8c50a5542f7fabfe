#pragma once

// What a scan looks like to the application shell.
//
// The scan-progress model sends inProgress and finished; the application model
// sends canceled, processingNotExistPaths, finishingScanProcess and finished;
// the shell uses initial and busy for itself. Immutable values, copied freely
// between threads.
//
//     listener->scanProgressDidChange(ScanProgressState::canceled(ScanCanceledReason::userCanceled));
//     if (const ScanProgressInfo* info = state.progressInfo()) show(info->totalProgress);
//
// Equality compares cases only, except that two canceled states compare their
// reasons: two inProgress states are equal whatever their progress.

#include <optional>
#include <string>
#include <utility>

namespace tdl::model {

// Why a scan did not start. The numbers are the order of the cases.
enum class ScanCanceledReason : int {
    noSelectedCategories = 0,  // no category is enabled
    noDirectoriesForScan = 1,  // no scan folder is set
    userCanceled = 2,
    cantAccessUserHomeFolder = 3,  // the home folder is needed but not readable
    noAccessibleFolders = 4,       // none of the scan folders is readable
};

struct ScanProgressInfo {
    float totalProgress = 0.0F;                      // 0 to 1
    std::string userDisplayName;                     // what the scan is doing now
    std::optional<std::string> progressDescription;  // detail line, such as processed counts
};

class ScanProgressState {
public:
    enum class Case : int {
        canceled = 0,
        inProgress = 1,
        finishingScanProcess = 2,
        initial = 3,
        processingNotExistPaths = 4,
        busy = 5,
        finished = 6,
    };

    static ScanProgressState canceled(ScanCanceledReason reason)
    {
        ScanProgressState state(Case::canceled);
        state.m_reason = reason;
        return state;
    }
    static ScanProgressState inProgress(ScanProgressInfo info)
    {
        ScanProgressState state(Case::inProgress);
        state.m_info = std::move(info);
        return state;
    }
    static ScanProgressState finishingScanProcess(ScanProgressInfo info)
    {
        ScanProgressState state(Case::finishingScanProcess);
        state.m_info = std::move(info);
        return state;
    }
    static ScanProgressState initial() { return ScanProgressState(Case::initial); }
    static ScanProgressState processingNotExistPaths() { return ScanProgressState(Case::processingNotExistPaths); }
    static ScanProgressState busy() { return ScanProgressState(Case::busy); }
    static ScanProgressState finished() { return ScanProgressState(Case::finished); }

    Case kind() const { return m_case; }
    // True for inProgress, finishingScanProcess and busy.
    bool isInProgress() const
    {
        return m_case == Case::inProgress || m_case == Case::finishingScanProcess || m_case == Case::busy;
    }
    // The reason of a canceled state, else nothing.
    std::optional<ScanCanceledReason> canceledReason() const
    {
        return m_case == Case::canceled ? std::optional<ScanCanceledReason>(m_reason) : std::nullopt;
    }
    // The progress of inProgress and finishingScanProcess, else null.
    const ScanProgressInfo* progressInfo() const
    {
        return m_case == Case::inProgress || m_case == Case::finishingScanProcess ? &m_info : nullptr;
    }

    friend bool operator==(const ScanProgressState& a, const ScanProgressState& b)
    {
        return a.m_case == b.m_case && (a.m_case != Case::canceled || a.m_reason == b.m_reason);
    }

private:
    explicit ScanProgressState(Case c) : m_case(c) {}

    Case m_case;
    ScanCanceledReason m_reason = ScanCanceledReason::noSelectedCategories;  // canceled only
    ScanProgressInfo m_info;                                                 // inProgress, finishingScanProcess
};

// The receiver of scan states (the application shell). Called on the
// scan-progress model's listener queue or the application model's queue, never
// on the main queue: the receiver moves to the main queue itself. Held weakly.
class ScanProgressListener {
public:
    virtual ~ScanProgressListener() = default;
    virtual void scanProgressDidChange(const ScanProgressState& state) = 0;
};

}  // namespace tdl::model
