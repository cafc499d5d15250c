// The program when the machine runs short: an error that escapes a handler Qt calls, a shortage of
// memory at the start of a step, and Qt's own workers while memory or file descriptors run out.
#include "platform/ui/ui_service.h"
#include "support/child_process.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <gtest/gtest.h>

#include <new>

using namespace zvk;
using namespace zvk::test;

namespace {

// Child: handlers that Qt calls from its event loop end by a shortage of memory, by an error and
// by a refusal; prints what was shown, then "going on" once the loop has delivered them all.
const bool escapingJob = registerChildJob("errors-escaping-handlers", [](const QStringList&) {
    ScopedRecordingUi ui;
    QObject receiver;
    QMetaObject::invokeMethod(&receiver, [] { throw std::bad_alloc(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&receiver, [] { throw HandlerError(QStringLiteral("Ошибка обработчика.")); },
                              Qt::QueuedConnection);
    QMetaObject::invokeMethod(&receiver, [] { RejectInput(QStringLiteral("Введите число.")); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QTextStream(stdout) << shownMessages(ui.service) << "going on\n";
    return 0;
});

// Child: a handler given while the address space holds nothing more than the process holds, then
// again once the limit is lifted; prints what was shown and which runs began.
const bool stepJob = registerChildJob("step-with-no-memory-left", [](const QStringList&) {
    ScopedRecordingUi ui;
    QTextStream out(stdout);
    {
        const AddressSpaceLimit none(0);
        if (!none.isSet())
            return 3;
        runHandler([&] { out << "began short\n"; });
    }
    runHandler([&] { out << "began with room\n"; });
    out << shownMessages(ui.service);
    return 0;
});

// Child: a large picture painted while nothing more than the process holds is left of memory
// (args 0 "memory") or of file descriptors ("files"): Qt paints a large area on worker threads.
const bool paintJob = registerChildJob("paint-running-short", [](const QStringList& args) {
    QImage picture(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        std::optional<AddressSpaceLimit> memory;
        std::optional<DescriptorLimit> files;
        if (args.at(0) == QLatin1String("memory"))
            memory.emplace(0);
        else
            files.emplace(0);
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(200, 0, 0, 128));
    }
    QTextStream(stdout) << picture.pixelColor(1000, 1000).name();
    return 0;
});

}  // namespace

// Whatever escapes a handler that Qt calls is shown as a handler's error would be, a shortage of
// memory in the program's words, and the program goes on.
TEST(HandlersQtCalls, AnErrorThatEscapesOneIsShownAndTheProgramGoesOn)
{
    const ChildOutcome out = runChildJob(QStringLiteral("errors-escaping-handlers"), {});
    ASSERT_TRUE(out.finished) << "signal " << out.signal << ": " << out.errors.right(1500).toStdString();
    EXPECT_EQ(out.output, QStringLiteral("error: %1\nerror: Ошибка обработчика.\nmessage: Введите число.\ngoing on\n")
                              .arg(kOutOfMemoryStepText));
}

TEST(HandlersQtCalls, AShortageOfMemoryEndsAHandlerNamedInRussian)
{
    ScopedRecordingUi rec;
    EXPECT_FALSE(runHandler([] { throw std::bad_alloc(); }));
    EXPECT_EQ(rec->texts(), QStringList{kOutOfMemoryStepText});
    EXPECT_EQ(rec->shown.value(0).kind, MessageKind::Error);
}

// A step begins only where memory for it is to be had: Qt's widgets do not check all they are
// given, and a shortage inside them would end the program.
TEST(HandlersQtCalls, AStepThatMemoryIsShortForDoesNotBeginAndBeginsOnceThereIsRoom)
{
    const ChildOutcome out = runChildJob(QStringLiteral("step-with-no-memory-left"), {});
    ASSERT_TRUE(endedWell(out));
    EXPECT_EQ(out.output, QStringLiteral("began with room\nerror: %1\n").arg(kOutOfMemoryStepText));
}

// Qt paints a large area on worker threads of its own; started when memory or descriptors have run
// out, such a thread fails (a painting that waits for it forever) or ends the program.
TEST(HandlersQtCalls, QtsWorkersPaintWhenMemoryOrDescriptorsHaveRunOut)
{
    for (const char* what : {"memory", "files"}) {
        SCOPED_TRACE(what);
        const auto child = startChildJob(QStringLiteral("paint-running-short"), {QString::fromLatin1(what)});
        const ChildOutcome out = waitForChildJob(*child, 20000);
        ASSERT_TRUE(endedWell(out));
        EXPECT_EQ(out.output, QStringLiteral("#e37f7f"));
    }
}
