#pragma once

#include "foundation/Executor.h"
#include "ui/views/threads/MainThread.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tdl::ui {

// Whose answer it is: an answer bound to a receiver is dropped once the
// receiver is gone. The receiver is a QObject (a view controller) or an object
// owned by std::shared_ptr (a presenter); an unbound answer always runs.
// Checked on the main thread only, where receivers are deleted.
class AnswerReceiver {
public:
    AnswerReceiver() = default;
    AnswerReceiver(const QObject* object) : m_object(object), m_kind(Kind::object) {}  // NOLINT: implicit on purpose
    template <typename T>
    AnswerReceiver(const std::weak_ptr<T>& owner)  // NOLINT: implicit on purpose
        : m_owner(std::static_pointer_cast<const void>(owner.lock())), m_kind(Kind::owned)
    {}
    template <typename T>
    AnswerReceiver(const std::shared_ptr<T>& owner)  // NOLINT: implicit on purpose
        : m_owner(std::static_pointer_cast<const void>(owner)), m_kind(Kind::owned)
    {}

    bool isAlive() const
    {
        switch (m_kind) {
        case Kind::none: return true;
        case Kind::object: return !m_object.isNull();
        case Kind::owned: return !m_owner.expired();
        }
        return false;
    }

private:
    enum class Kind {
        none,
        object,
        owned
    };
    QPointer<const QObject> m_object;
    std::weak_ptr<const void> m_owner;
    Kind m_kind = Kind::none;
};

// The model's answer to a window. The gateways deliver it on the main thread
// (the real ones through the main queue; a test's fake calls it from the
// test's thread, which is the main one), and it runs only while its receiver
// lives, so a receiver never checks its own lifetime. The body may be
// destroyed on any thread: it must hold nothing that only the main thread may
// release (capture a receiver raw, never by a strong reference).
template <typename... Args> class Answer {
public:
    Answer() = default;
    // An unbound answer, from any callable (also lets old call sites pass a lambda).
    template <typename F,
              typename = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Answer>>>
    Answer(F body) : m_body(std::move(body))  // NOLINT: implicit on purpose
    {}
    Answer(AnswerReceiver receiver, std::function<void(Args...)> body)
        : m_receiver(std::move(receiver)), m_body(std::move(body))
    {}

    void operator()(Args... args) const
    {
        assertMainThread("Answer");
        if (m_body && m_receiver.isAlive())
            m_body(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(m_body); }
    // Main thread: whether a call would still reach the receiver.
    bool isReceiverAlive() const { return m_body && m_receiver.isAlive(); }

private:
    AnswerReceiver m_receiver;
    std::function<void(Args...)> m_body;
};

// The completion a gateway hands to the model: called on the model queue, it
// moves `answer` and its values to the main queue. Values are copied into the
// posted task, so they are released on the main thread.
template <typename... Args>
std::function<void(Args...)> deliveredOn(std::shared_ptr<foundation::Executor> mainQueue, Answer<Args...> answer)
{
    // Made here, on the main thread; the model's thread only shares it.
    auto held = std::make_shared<const Answer<Args...>>(std::move(answer));
    return [mainQueue = std::move(mainQueue), held = std::move(held)](Args... args) {
        mainQueue->async([held, values = std::make_tuple(std::move(args)...)]() mutable {
            std::apply([&held](auto&&... unpacked) { (*held)(std::move(unpacked)...); }, std::move(values));
        });
    };
}

}  // namespace tdl::ui
