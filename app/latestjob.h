#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// Runs jobs on a thread of its own, the newest only: a job started while another waits
// replaces it, and the one running is asked to stop. What a job delivers runs on the owner's
// (the GUI) thread, and only while no newer job has been started, so a view never shows
// stale work.
class LatestJob : public QObject {
    Q_OBJECT

public:
    using Delivery = std::function<void()>;

    // What a running job is given.
    class Context {
    public:
        Context(LatestJob &owner, quint64 serial) : m_owner(owner), m_serial(serial) {}
        // Set when a newer job has been started (or the owner is going away).
        const std::atomic<bool> &stop() const { return m_owner.m_stop; }
        bool stopped() const { return m_owner.m_stop.load(); }
        // Runs delivery on the owner's thread, unless a newer job has been started by then.
        void deliver(Delivery delivery) const { m_owner.post(m_serial, std::move(delivery)); }

    private:
        LatestJob &m_owner;
        quint64 m_serial;
    };
    using Job = std::function<void(const Context &context)>;

    explicit LatestJob(QObject *parent = nullptr);
    // Asks the running job to stop and waits for it; nothing is delivered afterwards.
    ~LatestJob() override;

    void start(Job job);
    // Whether the newest job has not yet ended, with all it delivered.
    bool busy() const { return m_finished != m_started; }

signals:
    // The newest job has ended and all it delivered has run.
    void finished();

private:
    void loop();
    void post(quint64 serial, Delivery delivery);

    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Job m_next; // waiting to run
    quint64 m_nextSerial = 0;
    bool m_quit = false;
    std::atomic<bool> m_stop{false};
    // On the owner's thread: the newest job started, and the newest that ended.
    quint64 m_started = 0;
    quint64 m_finished = 0;
};
