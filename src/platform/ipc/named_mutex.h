#pragma once
// Named mutexes between our processes: the counterpart of a named kernel
// mutex. A mutex is the lock file "<name>.lock" in the private runtime
// folder, held with flock() for as long as its owner keeps it. The lock
// belongs to the open file, so it also conflicts between two objects of one
// process, and it disappears by itself when the owning process dies: a
// crashed program never leaves a mutex behind. Lock files are never deleted
// (deleting one races with a process that is about to lock it).
#include <QHash>
#include <QString>

namespace platform::ipc {

class NamedMutexes {
public:
    enum class Outcome { Created, AlreadyExists, Failed };

    virtual ~NamedMutexes() = default;
    // Takes the mutex and holds it until release(). AlreadyExists when
    // another holder (another process or another object) has it; Failed,
    // with a reason in `error`, when it could not be tried.
    virtual Outcome create(const QString& name, QString* error = nullptr) = 0;
    // Lets go of a mutex taken by create(); nothing when not held.
    virtual void release(const QString& name) = 0;
    // Whether anybody holds the mutex, this object included: a
    // non-blocking lock attempt that is given back at once.
    virtual bool exists(const QString& name) = 0;
};

class LockFileMutexes : public NamedMutexes {
public:
    // `folder` empty: privateRuntimeFolder().
    explicit LockFileMutexes(const QString& folder = {});
    ~LockFileMutexes() override;
    LockFileMutexes(const LockFileMutexes&) = delete;
    LockFileMutexes& operator=(const LockFileMutexes&) = delete;

    Outcome create(const QString& name, QString* error = nullptr) override;
    void release(const QString& name) override;
    bool exists(const QString& name) override;

    // The lock file that stands for a mutex; empty when the name is not valid.
    QString lockFilePath(const QString& name) const;

private:
    QString folder(QString* error) const;

    QString folder_;
    QHash<QString, int> held_;   // name -> descriptor holding the lock
};

} // namespace platform::ipc
