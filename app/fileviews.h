#pragma once

#include "app/latestjob.h"
#include "fontfile/generationrequest.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class PlanMemo;
class Ui_MainWindow;
struct ComposedSample;
struct GenerationEstimate;
struct GenerationPlan;
enum class GenerationRefusal;

// The file the settings make, seen before it is made: its size in the status bar, a line of
// text composed from it in the "Linha" view, and whether it holds the preview character.
// Worked out off the GUI thread for the newest settings only; a result is shown only while
// the settings are still those it was worked out for.
class FileViews : public QObject {
    Q_OBJECT

public:
    // The request the controls stand for now, read when the views start their work.
    using CurrentRequest = std::function<GenerationRequest()>;

    // Follows the controls of ui that change the file or the line, and the views' toggles.
    FileViews(Ui_MainWindow &ui, CurrentRequest currentRequest);
    // Ends the views' thread: nothing is shown afterwards.
    ~FileViews() override;

    // The settings changed: the views follow once per burst of changes (a typed word, a
    // pasted text).
    void schedule();
    // Whether the views are still being worked out for the latest settings.
    bool pending() const;

signals:
    // Whether the file holds the preview character; true when there is none to hold, or no
    // file the settings would make.
    void previewHeld(bool held);

private:
    // What a job of the views works from, read from the controls on the GUI thread.
    struct Work {
        GenerationRequest request;
        QString line;
        QVector<uint> preview; // the preview character, or none
    };

    void refresh();
    // On the views' thread: first what the plan tells (the file's size, whether it holds the
    // preview character), then the line, which takes longer.
    void workOut(const LatestJob::Context &job, const Work &work, PlanMemo &memo);
    void composeLine(const LatestJob::Context &job, const Work &work, const GenerationPlan &plan);
    // The text of the line view: the sample typed, else the custom text's first line.
    QString sampleLine() const;
    void showView(bool line);
    void showRefusal(GenerationRefusal refusal);
    void showEstimate(const GenerationEstimate &estimate);
    void showLine(const QString &line, const ComposedSample &sample);

    Ui_MainWindow &m_ui;
    CurrentRequest m_currentRequest;
    std::unique_ptr<LatestJob> m_jobs;
    // Touched by the views' thread alone, one job after another.
    std::shared_ptr<PlanMemo> m_planMemo;
    bool m_scheduled = false;
};
