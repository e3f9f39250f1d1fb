#pragma once
// Reading and writing whole files in tests, the fixture files of tests/data,
// and real faults of the file system: a file-size limit, a read-only folder,
// named pipes.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace polka::testing {

// The file's bytes, or "<missing>" so that a comparison names the fault.
inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// While it lives, a write into a file past `bytes` fails with EFBIG, as on
// a full disk: the process's file-size limit is lowered, SIGXFSZ ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lower), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// While it lives, nothing can be made, removed or renamed in folder. Root is
// not held back by a folder's mode, so as root the process also takes the
// user id of "nobody" for as long.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : path_(QFile::encodeName(folder)) {
        struct stat st;
        EXPECT_EQ(stat(path_.constData(), &st), 0);
        mode_ = st.st_mode & 07777;
        EXPECT_EQ(chmod(path_.constData(), 0555), 0);
        if (geteuid() == 0) {
            dropped_ = seteuid(65534) == 0;
            EXPECT_TRUE(dropped_);
        }
    }
    ~ReadOnlyFolder() {
        if (dropped_) {
            EXPECT_EQ(seteuid(0), 0);
        }
        chmod(path_.constData(), mode_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QByteArray path_;
    mode_t mode_ = 0755;
    bool dropped_ = false;
};

// A file's CR LF lines without their endings, and joined back again.
inline QList<QByteArray> SplitLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    for (auto& l : lines) l.chop(1);
    return lines;
}

inline QByteArray JoinLines(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

inline void MakeFifo(const QString& path) {
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
}

// Runs call and tells whether it came back in good time. A call stuck
// opening one of the named pipes at fifos is then freed by a watcher that
// opens them for writing, so that a test fails instead of hanging. The call
// runs on this thread, so it may make widgets.
inline bool ReturnsWithoutWaitingOn(const QStringList& fifos, const std::function<void()>& call) {
    std::promise<void> finished;
    std::shared_future<void> done = finished.get_future().share();
    std::atomic<bool> late = false;
    std::thread watcher([&fifos, done, &late] {
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return;
        late = true;
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            for (const QString& fifo : fifos) {
                const int fd = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) close(fd);
            }
        }
    });
    call();
    finished.set_value();
    watcher.join();
    return !late;
}

inline bool ReturnsWithoutWaitingOn(const QString& fifo, const std::function<void()>& call) {
    return ReturnsWithoutWaitingOn(QStringList{fifo}, call);
}

#ifdef POLKA_TEST_DATA
// A fixture file of tests/data/<area>/.
inline QByteArray TestData(const char* area, const char* name) {
    return ReadBytes(QStringLiteral(POLKA_TEST_DATA "/") + QLatin1String(area) + '/' + QLatin1String(name));
}
#endif

}  // namespace polka::testing
