#include "hlavna/attachments.h"

#include "frame/opendbf.h"
#include "hlavna/look.h"
#include "hlavna/record_windows.h"
#include "platform/os/files.h"
#include "schema/order_sides.h"

#include <QBuffer>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace ravik {
namespace {

/// Every table of attachments has the columns of the order's.
namespace attachment = zakazka_obr;

constexpr QSize preview_size(480, 360);

class SignaturePad : public QWidget {
public:
    SignaturePad() {
        setFixedSize(560, 220);
        setCursor(Qt::CrossCursor);
    }

    bool is_empty() const { return strokes_.isEmpty(); }
    void clear() {
        strokes_.clear();
        update();
    }
    QByteArray png() {
        QBuffer buffer;
        grab().save(&buffer, "PNG");
        return buffer.data();
    }

private:
    void mousePressEvent(QMouseEvent* event) override { strokes_.moveTo(event->position()); }
    void mouseMoveEvent(QMouseEvent* event) override {
        strokes_.lineTo(event->position());
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(strokes_, QPen(Qt::darkBlue, 2, Qt::SolidLine, Qt::RoundCap));
    }

    QPainterPath strokes_;
};

}  // namespace

Attachments::Attachments(const Context& context, const QString& table, const QString& key,
                         bool editable, QWidget* parent)
    : Frm_dialog(context, "Dokumenty a obrázky", parent), rows_(database_of(context, table), table),
      key_(key), grid_(new Grdgrid(context)), preview_(new QLabel) {
    rows_.restrict_to(of_record(key));
    preview_->setObjectName("card");
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(preview_size + QSize(8, 8));
    grid_->empty_text = "Žiadne dokumenty";
    grid_->on_row_change = [this] { show_current(); };
    grid_->on_activate = [this] { choose_target(); };
    grid_->vytvorpolia(&rows_, grid_columns("origsub,signed", {}, "220,60"));
    add(side_by_side({grid_, preview_}, {2, 3}), 1);
    if (editable) {
        add_button(
            "Pridať", [this] { choose_files(); }, "add")
            ->setShortcut(Qt::Key_Insert);
        add_button(
            "Odobrať", [this] { remove(); }, "delete")
            ->setShortcut(Qt::Key_Delete);
    }
    add_button(
        "Uložiť ako", [this] { choose_target(); }, "save");
    add_cancel("Zavrieť");
    resize(860, 460);
    remember_position(context, "dokumenty");
}

Attachments::~Attachments() {
    grid_->vytvorpolia(nullptr);
}

void Attachments::attach(const QString& path) {
    rows_.go_to(rows_.database().insert(rows_.structure().name,
                                        {{attachment::kluc, key_},
                                         {attachment::origsub, QFileInfo(path).fileName()},
                                         {attachment::imgbin, read_file(path)}}));
    grid_->reload();
}

void Attachments::save_as(const QString& path) {
    write_file(path, rows_.get(attachment::imgbin));
}

void Attachments::show_signature(const QString& kind) {
    rows_.find(attachment::signed_as == kind);
    grid_->reload();
}

void Attachments::choose_files() {
    for (const QString& path : QFileDialog::getOpenFileNames(this, translated("Pridať dokumenty")))
        attach(path);
}

void Attachments::choose_target() {
    if (!grid_->stand_on_current())
        return;
    // A stored name never chooses the folder.
    const QString name = rows_.get(attachment::origsub).replace('\\', '/').section('/', -1);
    const QString path = QFileDialog::getSaveFileName(this, translated("Uložiť ako"), name);
    if (!path.isEmpty())
        save_as(path);
}

void Attachments::remove() {
    if (!grid_->stand_on_current())
        return;
    const QString question =
        translated("Odobrať dokument „%1“?").arg(rows_.get(attachment::origsub));
    if (!dialogs().ask(question, windowTitle(), Answer::No))
        return;
    rows_.database().erase(rows_.structure().name, id_riadok == rows_.record());
    preview_->clear();
    grid_->reload();
}

void Attachments::show_current() {
    const QImage picture = QImage::fromData(rows_.get(attachment::imgbin));
    if (picture.isNull()) {
        preview_->setText(translated("Tento súbor nemá náhľad. Otvoríte ho po uložení."));
        return;
    }
    const QSize size = picture.size().boundedTo(preview_size);
    preview_->setPixmap(
        QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool has_signature(const Context& context, const QString& table, const QString& key,
                   const QString& kind) {
    return !kind.isEmpty() && !table.isEmpty() &&
           database_of(context, table)
               .exists(table, of_record(key) && attachment::signed_as == kind);
}

bool take_signature(const Context& context, const QString& table, const QString& key,
                    const QString& kind, QWidget* parent) {
    Frm_dialog window(context, "Podpis", parent);
    auto* pad = new SignaturePad;
    window.add(make_label("Podpíšte sa perom alebo myšou do bieleho poľa."));
    window.add(pad);
    window.add_ok("Zapísať", [&] {
        if (pad->is_empty()) {
            context.dialogs.warn("Podpis je prázdny.");
            return false;
        }
        database_of(context, table)
            .insert(table, {{attachment::kluc, key},
                            {attachment::signed_as, kind},
                            {attachment::origsub, "podpis.png"},
                            {attachment::imgbin, pad->png()}});
        return true;
    });
    window.add_button("Znova", [pad] { pad->clear(); });
    window.add_cancel();
    return window.run();
}

}  // namespace ravik
