#pragma once

#include "ui/frame/FilesSizePresenter.h"
#include "ui/frame/FilesSizeViewController.h"

#include <QPointer>

namespace tdl::ui {

// The size or count label. Owns its view (deleted with the presenter unless
// a parent took it over). Main thread.
class FilesSizePresenterImpl final : public FilesSizePresenter {
public:
    FilesSizePresenterImpl();
    ~FilesSizePresenterImpl() override;

    QWidget* view() override { return m_vc; }
    FilesSizeViewController& viewController() const { return *m_vc; }

    QString fileState() const override { return m_fileState; }
    void setFileState(const QString& state) override;
    void setColor(const QColor& color) override;
    void setValueColor(const QColor& color) override;
    void setUnitsColor(const QColor& color) override;
    void setSize(std::int64_t bytes) override;
    void setCount(std::size_t count) override;

private:
    QPointer<FilesSizeViewController> m_vc;
    QString m_fileState;
};

}  // namespace tdl::ui
