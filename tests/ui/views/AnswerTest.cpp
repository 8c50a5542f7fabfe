#include "ui/views/threads/Answer.h"

#include "foundation/ManualExecutor.h"
#include "ui/support/UiTestApplication.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace tdl;

namespace {

// An answer reaches its receiver only while the receiver lives, whatever
// kind it is; an unbound answer always runs.
TEST(Answer, RunsOnlyWhileItsReceiverLives)
{
    uitest::WithApplication app;
    struct Case {
        const char* name;
        bool keepReceiver;
        bool objectReceiver;
        bool ran;
    };
    for (const Case& c : {Case{"object kept", true, true, true}, Case{"object deleted", false, true, false},
                          Case{"owner kept", true, false, true}, Case{"owner released", false, false, false}}) {
        auto object = std::make_unique<QObject>();
        auto owner = std::make_shared<int>(0);
        bool ran = false;
        ui::Answer<int> answer = c.objectReceiver ? ui::Answer<int>(object.get(), [&](int) { ran = true; })
                                                  : ui::Answer<int>(owner, [&](int) { ran = true; });
        if (!c.keepReceiver) {
            object.reset();
            owner.reset();
        }
        EXPECT_EQ(answer.isReceiverAlive(), c.ran) << c.name;
        answer(1);
        EXPECT_EQ(ran, c.ran) << c.name;
    }
    bool ran = false;
    ui::Answer<> unbound([&] { ran = true; });
    unbound();
    EXPECT_TRUE(ran);
}

// A model thread's completion does not run the answer: the main queue does,
// and the values it carried are released there too.
TEST(Answer, DeliveredFromTheModelThreadItRunsAndLetsGoOnTheMainQueue)
{
    uitest::WithApplication app;
    auto mainQueue = std::make_shared<foundation::ManualExecutor>();
    struct Value {
        std::thread::id* releasedOn;
        ~Value() { *releasedOn = std::this_thread::get_id(); }
    };
    std::thread::id releasedOn;
    auto receiver = std::make_unique<QObject>();
    int answered = 0;
    auto completion = ui::deliveredOn(
        mainQueue, ui::Answer<std::shared_ptr<Value>>(receiver.get(), [&](std::shared_ptr<Value>) { ++answered; }));
    std::thread model([&] { completion(std::shared_ptr<Value>(new Value{&releasedOn})); });
    model.join();
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(mainQueue->runUntilIdle(), 1u);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(releasedOn, std::this_thread::get_id());

    // The receiver goes before the main queue runs: nothing is answered.
    std::thread late([&] { completion(std::shared_ptr<Value>(new Value{&releasedOn})); });
    late.join();
    receiver.reset();
    mainQueue->runUntilIdle();
    EXPECT_EQ(answered, 1);
}

#ifndef QT_NO_DEBUG
// Debug builds stop at an answer run off the GUI thread (a gateway that forgot
// to move it to the main queue).
TEST(AnswerDeathTest, AnAnswerOffTheGuiThreadStopsADebugBuild)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            uitest::WithApplication app;
            ui::Answer<int> answer([](int) {});
            std::thread model([&] { answer(1); });
            model.join();
        },
        "GUI thread");
}
#endif

}  // namespace
