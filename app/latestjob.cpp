#include "app/latestjob.h"

#include <QThread>

LatestJob::LatestJob(QObject *parent) : QObject(parent) {
    m_thread.reset(QThread::create([this] { loop(); }));
    m_thread->start();
}

LatestJob::~LatestJob() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_next = nullptr;
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread->wait();
}

void LatestJob::start(Job job) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_next = std::move(job);
        m_nextSerial = ++m_started;
        m_stop = true;
    }
    m_wake.notify_one();
}

void LatestJob::loop() {
    for (;;) {
        Job job;
        quint64 serial = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_next; });
            if (m_quit)
                return;
            job = std::move(m_next);
            m_next = nullptr;
            serial = m_nextSerial;
            m_stop = false;
        }
        job(Context(*this, serial));
        post(serial, [this, serial] {
            m_finished = serial;
            emit finished();
        });
    }
}

void LatestJob::post(quint64 serial, Delivery delivery) {
    // Queued to this object: dropped if it is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, serial, delivery = std::move(delivery)] {
            if (serial == m_started)
                delivery();
        },
        Qt::QueuedConnection);
}
