#pragma once
// A file device that remembers whether every byte given to it reached the
// file. Qt's own file device forgets a failed write at its next call, so a
// picture or a PDF cut short by a full disk would pass as written.
#include <QIODevice>
#include <QString>

#include <string>

namespace kestro {

class CheckedFile : public QIODevice {
public:
    explicit CheckedFile(const std::string& path);
    ~CheckedFile() override;

    /// Opens the file for writing, emptied; false when it cannot be made.
    bool openForWriting();
    /// Writes out what is held and closes the file; true when every byte was written.
    bool finish();
    bool isSequential() const override { return true; }
    /// What went wrong, empty while nothing has.
    QString failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool flushHeld();
    void fail(int error);

    std::string path_;
    int fd_ = -1;
    std::string held_;
    QString failure_;
};

} // namespace kestro
