#pragma once

// `V_VYDAJSL`: the transfer document that moves material for one service order, from a warehouse
// to the order, from the blocked goods to the order, or from a warehouse into the blocked goods.

#include "data/udajefaktury.h"
#include "frame/context.h"

#include <optional>
#include <vector>

namespace ravik {

/// One line of the document.
struct TransferLine {
    QString skl_cislo, druh, mer_jed;
    Decimal mnozstvo;  ///< What the document moves; the user may lower it.
    Decimal nak_cena, pr_cena, dan;
    qint64 povzaznam = 0;  ///< The order's line that it serves; 0 for none.
};

/// What a warehouse picker offers: the ordinary warehouses, unless it offers only one of the two
/// special ones, and those special ones that it shows.
struct WarehousePicker {
    bool xxx_len = false;  ///< Only the orders' warehouse.
    bool rrr_len = false;  ///< Only the blocked goods.
    bool xxx_ukaz = false;
    bool rrr_ukaz = false;
    bool enabled = true;
    QString excludesklad;  ///< Left out: the source, in the target's picker.
};

class Vydajsl {
public:
    explicit Vydajsl(const Context& context);

    /// Sets the document up from the opening arguments, each optional: the order, the source
    /// warehouse, a coefficient (a number) or the e-shop mark (a text), and the target warehouse.
    /// An order given is loaded at once, without being tested for blocking.
    void init(const Values& arguments);

    /// The codes that a picker offers, in the order of the warehouses' table.
    QStringList choices(const WarehousePicker& picker) const;
    /// A source chosen by the user: the target is cleared and offered without the source.
    void choose_source(const QString& code);
    /// The order typed or picked; with questions it is tested for blocking and asked about.
    void validate_order(const QString& number, bool with_questions);
    /// "Storno výdaja": the document moves the other way.
    void set_storno(bool on);
    /// Writes the document, its lines and what the order's lines have been issued, all or nothing.
    /// False, with a message, when it is refused.
    bool post();

    /// The card's stock in a warehouse, by the stock documents.
    Decimal in_stock(const QString& card, const QString& warehouse) const;

    QString caption = "Výdaj materiálu na opravu";
    QString order_label = "Číslo SL";
    WarehousePicker source, target;
    DocumentHeader fa;  ///< `sklad`, `csklad`, `zakazka`, `druhobratu`, `id_dl`.
    QString txtprij;    ///< The order picker's box.
    QString inykluc;    ///< "Výr. číslo".
    bool serial_enabled = true;
    bool lstorno = false;  ///< "Storno výdaja".
    bool leshop = false;
    bool lblokzak = false;  ///< The order may not be issued to.
    Decimal nobjkoefvyr = 1;
    QString cpovsklad, cpovcsklad;
    std::vector<TransferLine> skv;

private:
    void choose_technicians_warehouse();
    /// `natiahniobj`: the order's material lines that are still open, or, reversed, issued.
    void natiahniobj(const QString& order, bool reversed);
    /// `natiahnisklxxx`: the goods blocked for the order.
    void natiahnisklxxx(const QString& order);
    /// What the document may move of a line, from its source.
    Decimal available(const TransferLine& line) const;
    Decimal blocked_for(const QString& order, const QString& card) const;
    QString next_document_number() const;
    void write_document();

    const Context& context_;
};

}  // namespace ravik
