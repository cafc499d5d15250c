#pragma once
// The tests run as root, for whom no permission bits make a file or a folder read-only; an
// immutable one (FS_IMMUTABLE_FL) is one that root cannot change either: a file takes no write,
// a folder no new entry. Set while the object lives.
#include <QByteArray>
#include <QString>

namespace zvk::test {

class ImmutablePath {
public:
    explicit ImmutablePath(const QString& path);
    ~ImmutablePath();
    ImmutablePath(const ImmutablePath&) = delete;
    ImmutablePath& operator=(const ImmutablePath&) = delete;
    // False where the file system cannot make it immutable: the test then skips.
    bool isSet() const { return set_; }

private:
    void set(bool on);
    QByteArray path_;
    bool set_ = false;
};

}  // namespace zvk::test
