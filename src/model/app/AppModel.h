#pragma once

// The one way into the application model. A presenter builds a request (a
// named way of making one closure over AppModelImpl, see AppModelRequests.h)
// and hands it to perform(); requests run one at a time on the model queue,
// each followed by a flush of the change center. Answers come back through the
// request's completion, called once on the model queue; the sender moves to the
// main queue itself.
//
//     model->perform(std::make_shared<SearchRequest>("report", DisplayElement::downloads));

#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/app/SelectionOptionObserver.h"
#include "model/progress/ScanProgressState.h"
#include "model/settings/PathNoAccessItem.h"
#include "model/settings/SettingsModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tdl::model {

class AppModelImpl;

class AppModelRequest {
public:
    using PerformBlock = std::function<void(AppModelImpl&)>;
    virtual ~AppModelRequest() = default;
    virtual const PerformBlock& performBlock() const = 0;
};

// The base of every request type: it only stores the closure its subclass built.
class CustomAppModelRequest : public AppModelRequest {
public:
    const PerformBlock& performBlock() const override { return m_performBlock; }

protected:
    explicit CustomAppModelRequest(PerformBlock block) : m_performBlock(std::move(block)) {}

private:
    PerformBlock m_performBlock;
};

class AppModel {
public:
    virtual ~AppModel() = default;
    // Returns at once; the request runs later on the model queue.
    virtual void perform(std::shared_ptr<AppModelRequest> request) = 0;
    // The category's filter option, answered on the caller's thread.
    virtual SelectionFilterOption selectionOption(DisplayElement element) const = 0;
    virtual std::shared_ptr<SettingsModel> settingsModel() const = 0;
    // Held weakly and told of every change of a filter option from then on.
    // Any thread. A model that never changes an option needs no body.
    virtual void addSelectionOptionObserver(std::weak_ptr<SelectionOptionObserver> /*observer*/) {}
};

// The requester of a scan (the application shell). Called on the model queue
// (progress states also on the progress model's listener queue); answers may
// come on any thread.
class ScanProcessDelegate : public ScanProgressListener {
public:
    // The scan is about to begin over `folders`.
    virtual void scanWillStart(AppModel& model, const std::vector<std::string>& folders) = 0;
    // A scan folder cannot be read: true skips it and goes on, false gives up the scan.
    virtual void askToSkipFolder(PathNoAccessType type, const std::string& path,
                                 std::function<void(bool skip)> completion) = 0;
    // The scan folders that cannot be read (at least one), all in one
    // question: true skips them all and goes on, false gives up the scan.
    // False when the delegate asks about one folder at a time instead
    // (askToSkipFolder, the last listed first); then `completion` is dropped.
    virtual bool askToSkipFolders(const std::vector<PathNoAccessItem>& /*items*/,
                                  std::function<void(bool skip)> /*completion*/)
    {
        return false;
    }
    // Earlier results are on screen and a scan cannot start: explain, then call `completion`.
    virtual void scanCannotStart(ScanCanceledReason reason, std::function<void()> completion) = 0;
};

}  // namespace tdl::model
