#pragma once
// A plain message page: a title and a text on the book with Next (and
// Cancel when wanted). It stands in for message drills until their own
// pages with pictures and formatted text exist.
#include "drill_engine/book_view.h"

#include <QLabel>
#include <memory>

namespace drill_engine {

class TPlainMessageView : public TCustomBookView {
public:
    TPlainMessageView(const QString& title, const QString& text);
    ~TPlainMessageView() override;

    void Load() override;
    void Unload() override;

private:
    QString title_;
    QString text_;
    std::unique_ptr<QWidget> holder_;
};

} // namespace drill_engine
