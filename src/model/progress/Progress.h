#pragma once

// The shown progress of one computation: a fraction while it runs, then finished.

namespace tdl::model {

class Progress {
public:
    static Progress inProgress(double fraction) { return Progress(false, fraction); }
    static Progress finished() { return Progress(true, 0.0); }

    bool isFinished() const { return m_finished; }
    // The fraction of inProgress; 1 for finished.
    double value() const { return m_finished ? 1.0 : m_fraction; }

    // Both finished, or both in progress with equal fractions.
    friend bool operator==(const Progress& a, const Progress& b)
    {
        return a.m_finished == b.m_finished && (a.m_finished || a.m_fraction == b.m_fraction);
    }

private:
    Progress(bool finished, double fraction) : m_finished(finished), m_fraction(fraction) {}

    bool m_finished;
    double m_fraction;
};

}  // namespace tdl::model
