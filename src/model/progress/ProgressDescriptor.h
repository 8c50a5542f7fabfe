#pragma once

// The detail line under the progress text of a scan step ("Processed 3 out of 10").
// The category models hand one to the scan-progress model with their reports;
// it is shared between threads as std::shared_ptr<const ProgressDescriptor>.

#include <cstdint>
#include <string>

namespace tdl::model {

class ProgressDescriptor {
public:
    virtual ~ProgressDescriptor() = default;
    virtual std::string progressDescription() const = 0;
};

// A fixed text, such as "Making groups" or "Finished".
class StaticProgressDescriptor final : public ProgressDescriptor {
public:
    explicit StaticProgressDescriptor(std::string progressDescription)
        : m_progressDescription(std::move(progressDescription))
    {}
    std::string progressDescription() const override { return m_progressDescription; }

private:
    std::string m_progressDescription;
};

// "Processed <passed> out of <total>", plain decimal, no grouping.
class ProcessingProgressDescriptor final : public ProgressDescriptor {
public:
    ProcessingProgressDescriptor(std::int64_t total, std::int64_t passed) : m_total(total), m_passed(passed) {}
    std::int64_t total() const { return m_total; }
    std::int64_t passed() const { return m_passed; }
    std::string progressDescription() const override
    {
        return "Processed " + std::to_string(m_passed) + " out of " + std::to_string(m_total);
    }

private:
    std::int64_t m_total;
    std::int64_t m_passed;
};

}  // namespace tdl::model
