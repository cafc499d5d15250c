// Builds a document while no file descriptor is free, then another once they are free again, and
// prints what each gave: "built", or the message. It must not have the zip library loaded before
// its first document, as the program has not.
//     report_builder
#include <QCoreApplication>
#include <QTextStream>

#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/docx/docx_writer.h"

namespace {

QString build()
{
    try {
        zvk::DocxDocument doc;
        doc.appendText(QStringLiteral("Отчёт"));
        return doc.toBytes().isEmpty() ? QStringLiteral("empty") : QStringLiteral("built");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    rlimit few = saved;
    few.rlim_cur = 256;
    ::setrlimit(RLIMIT_NOFILE, &few);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    const QString first = build();
    for (int fd : taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    QTextStream(stdout) << first << '\n' << build() << '\n';
    return 0;
}
