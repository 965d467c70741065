// The part of `Data` that builds a document's journal lines and merges them into the journal.

#include "data/aliases.h"
#include "data/data.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/accounting.h"
#include "schema/books.h"
#include "schema/environment.h"

namespace ravik {
namespace {

using namespace pdennik;

const Column<QString> urc{"urc", types::text(1)};
const Column<Decimal> pdan5t{"pdan5t", types::book_money}, pdan23t{"pdan23t", types::book_money},
    pdan5d{"pdan5d", types::book_money}, pdan23d{"pdan23d", types::book_money},
    vdan5t{"vdan5t", types::book_money}, vdan23t{"vdan23t", types::book_money};

// An empty value counts as zero, so the sums and comparisons below need no check of their own for
// unfilled columns.
Decimal amount(const Cursor& row, const ColumnInfo& column) {
    const Value value = row.value(column);
    return value.is_empty() ? Decimal() : value.as<Decimal>();
}

/// "Daň z pridanej hodnoty - 20%": the rate as two characters.
QString vat_text(const Decimal& rate) {
    // The padding keeps the texts aligned: a rate of 5 gives " 5%" and a rate of 20 gives "20%".
    return "Daň z pridanej hodnoty - " + rate.rounded(0).text().rightJustified(2) + '%';
}

}  // namespace

// Answers the name of the open work table for journal lines, creating it on first use. A table
// that is already open is returned with its lines untouched, so callers that want a fresh list
// must clear it themselves.
QString Data::vytvorxden() {
    if (xdennik.isEmpty())
        xdennik = unique_work_name();
    if (!context_.workspace.is_open(xdennik)) {
        // The contra account is as wide as the account, whatever the company's width.
        const FieldType account = types::text(std::max(context_.oapp.npmucet, 6));
        const Fields fields{Field{"ucet", account},
                            ma_dat,
                            dal,
                            nazov,
                            Field{"suv_ucet", account},
                            Field{"stredisko", types::text(context_.oapp.npmstrd)},
                            zakazka,
                            fauhr,
                            cuhrfa,
                            dev_md,
                            dev_d,
                            mena,
                            primkey,
                            pdoklad,
                            nazov_en,
                            nazov_de,
                            nazov_it};
        context_.workspace.create(Table{xdennik, fields});
    }
    return xdennik;
}

// Fills the work table with the stored lines of one document, in the order of id_riadok. An empty
// argument means the document on the current row of pdoklady, if that cursor is open. The chosen
// key stays in caktpdoklad, which ulozpdennik later puts on new lines.
void Data::vytvordenndokl(const QString& lciddoklad) {
    Cursor& lines = context_.workspace[vytvorxden()];
    lines.clear();
    caktpdoklad = lciddoklad;
    if (caktpdoklad.isEmpty())
        if (const Cursor* documents = context_.workspace.find(pdoklady))
            caktpdoklad = documents->value(doklady::pdoklad).text();
    Database& database = context_.database();
    for (const Record& stored :
         database.select(pdennik, pdennik::pdoklad == caktpdoklad.trimmed(), "id_riadok")) {
        Record line;
        // Cells without a column in the work table are dropped, since the stored journal may have
        // more columns than the list built by vytvorxden.
        for (const Cell& cell : stored.cells())
            if (lines.structure().find_field(cell.name()))
                line.set(cell);
        lines.append(line);
    }
    lines.first();
}

/// The working state of one `vytvordennik`: the amounts it takes and the lines it builds.
struct Data::JournalBuild {
    JournalBuild(const Data& data, JournalDocument& doc)
        : data(data), doc(doc), customer(doc.is_customer()) {}

    /// Adds a line of the document's currency, cost centre and order; answers its place.
    std::size_t line(const QString& account, const QString& contra, Decimal debit, Decimal credit,
                     const QString& text, Decimal foreign_debit = {}, Decimal foreign_credit = {}) {
        // The answer is an index and not a reference, because a later push_back may move the
        // records in memory.
        built.push_back(Record{{ucet, account},
                               {suv_ucet, contra},
                               {ma_dat, debit},
                               {dal, credit},
                               {nazov, text},
                               {dev_md, foreign_debit},
                               {dev_d, foreign_credit},
                               {mena, doc.pmena},
                               {stredisko, data.cstredisko},
                               {zakazka, data.czakazka}});
        return built.size() - 1;
    }
    /// The line's text in the two further languages.
    void languages(std::size_t at) {
        // The language code chooses the column: EN leads to nazov_en. The work table has such
        // columns for en, de and it. An empty code sets nothing.
        if (!data.cjazyk1.isEmpty())
            built[at].set(Cell("nazov_" + data.cjazyk1.toLower(), doc.pnazovcj1));
        if (!data.cjazyk2.isEmpty())
            built[at].set(Cell("nazov_" + data.cjazyk2.toLower(), doc.pnazovcj2));
    }

    // Data is held by reference, so the steps see changes made to its members during the build.
    // The document is also a reference, and the VAT amounts that take_vat works out go back to the
    // caller through it.
    const Data& data;
    JournalDocument& doc;
    const bool customer;
    const Cursor* vat = nullptr;  ///< The VAT record, when it is open.
    // True when the VAT cursor stands on a real row. It implies that vat is not null, which
    // add_vat_transfer relies on.
    bool has_vat_row = false;
    Decimal g1, g2;  ///< The VAT of the VAT lines at the two rates.
    std::vector<Record> built;
    QString contra;  ///< The account that the exchange difference and the VAT lines face.
    // The normal accounts are those in force before choose_union_accounts replaces them; the
    // contra accounts are what the VAT lines of each rate face.
    QString normal1, normal2, contra1, contra2;
};

// Must run first in a build, since it settles nkurzrozdiel and the VAT accounts that the later
// steps read.
void Data::carry_last_build(const JournalDocument& doc) {
    // A form that gives no new difference gets the one it gave before, never negated twice.
    if (doc.lprevoddph)
        lprevoddph = *doc.lprevoddph;
    // journal_state_.difference holds the value without the customer's change of sign, while
    // nkurzrozdiel holds it with that change. A customer document giving 5 sets the member to -5.
    // If the next build gives none and the member is still -5, the stored 5 is negated afresh and
    // the result is -5 again, not 5. A member that differs from difference_set was changed from
    // outside and becomes the new difference.
    if (doc.nkurzrozdiel)
        journal_state_.difference = *doc.nkurzrozdiel;
    else if (nkurzrozdiel != journal_state_.difference_set)
        journal_state_.difference = nkurzrozdiel;
    nkurzrozdiel = doc.is_customer() ? -journal_state_.difference : journal_state_.difference;
    // The accounts of the last acquisition or reverse charge serve only that build.
    if (journal_state_.replaced_accounts && cucetdph1 == journal_state_.replaced1 &&
        cucetdph2 == journal_state_.replaced2) {
        // The earlier accounts come back only while the members still hold the replacements. If
        // either was changed in the meantime, both are kept as they are.
        cucetdph1 = journal_state_.normal1;
        cucetdph2 = journal_state_.normal2;
    }
    journal_state_.replaced_accounts = false;
}

// Settles the VAT amounts that are booked (p_dan5 and p_dan23), the full amounts for self-charged
// lines (g1 and g2) and the three flags that steer the later steps. It has to precede
// add_base_lines, which subtracts the booked amounts from the price.
void Data::take_vat(JournalBuild& build) {
    JournalDocument& doc = build.doc;
    bool by_category = false;
    // A category that is present but blank means no VAT, so both amounts become zero. A filled one
    // keeps the amounts the document came with, and the VAT record is then not consulted. An
    // absent category leaves the choice to the record.
    if (doc.ckatdph) {
        if (doc.ckatdph->trimmed().isEmpty())
            doc.p_dan5 = doc.p_dan23 = Decimal();
        else
            by_category = true;
    }
    if (!context_[u_kurzro])
        nkurzrozdiel = Decimal();
    // The flags are members and outlive a build, so they are cleared before the early returns
    // below; otherwise the last document's treatment would apply to this one.
    ldovoz = ldpheu = ldphtp = false;

    const Cursor* vat = xdph.isEmpty() ? nullptr : context_.workspace.find(xdph);
    build.vat = vat;
    build.has_vat_row = vat && !vat->at_end() && vat->record() != 0;
    // On this way out the document's own amounts stand, the flags are false and g1 and g2 are
    // zero.
    if (!context_[ldph] || !vat || by_category || !build.has_vat_row)
        return;
    // The kinds D, E and T take effect for tax dates from 1 May 2004 on. An invalid date counts as
    // earlier.
    const bool eu = doc.txtdatumzdpln.isValid() && doc.txtdatumzdpln >= QDate(2004, 5, 1);
    const QString kind = vat->value(urc).text().trimmed().toUpper();
    if (!build.customer) {
        if (kind == "H") {
            doc.p_dan5 = amount(*vat, pdan5t);
            // Kind H takes the first column of each rate alone. Without H, amounts given by the
            // document win over the record, and failing those the two columns of each rate are
            // added.
            doc.p_dan23 = amount(*vat, pdan23t);
        } else if (doc.p_dan23pr) {
            doc.p_dan5 = doc.p_dan5pr.value_or(Decimal());
            doc.p_dan23 = *doc.p_dan23pr;
        } else {
            doc.p_dan5 = amount(*vat, pdan5t) + amount(*vat, pdan5d);
            doc.p_dan23 = amount(*vat, pdan23t) + amount(*vat, pdan23d);
        }
        if (!(amount(*vat, pdan5d) + amount(*vat, pdan23d)).is_zero() && !eu && kind != "H")
            ldovoz = true;
    } else if (doc.p_dan23pr) {
        doc.p_dan5 = doc.p_dan5pr.value_or(Decimal());
        doc.p_dan23 = *doc.p_dan23pr;
    } else {
        doc.p_dan5 = amount(*vat, vdan5t);
        doc.p_dan23 = amount(*vat, vdan23t);
    }
    // The full amounts are copied before kind E zeroes the booked ones. With 20 of VAT, kind E
    // ends with 0 booked and 20 in g2, which add_vat_lines turns into a pair of opposite lines.
    build.g1 = doc.p_dan5;
    build.g2 = doc.p_dan23;
    if (!eu)
        return;
    if (kind == "D") {
        ldovoz = true;
    } else if (kind == "E") {
        ldpheu = true;
        doc.p_dan5 = doc.p_dan23 = Decimal();
    } else if (kind == "T") {
        ldphtp = true;
        // Kind T splits the VAT. With 4 in pdan23t and 20 in pdan23d, 4 is booked as ordinary VAT
        // and 20 becomes the self-charged amount. For "DH" the full amounts stay as worked out
        // above.
        if (doc.ccouhradit != "DH") {
            build.g1 = amount(*vat, pdan5d);
            build.g2 = amount(*vat, pdan23d);
        }
        doc.p_dan5 = amount(*vat, pdan5t);
        doc.p_dan23 = amount(*vat, pdan23t);
    }
}

// Reads the work copy of the invoice that vytvorfadokl makes. Without that copy, or without a
// current row in it, the list is empty and the partner's line keeps the whole sum.
std::vector<Data::Retention> Data::retentions(bool customer) const {
    std::vector<Retention> found;
    const Cursor* invoice = xfakt.isEmpty() ? nullptr : context_.workspace.find(xfakt);
    if (!invoice || invoice->at_end() || invoice->record() == 0)
        return found;
    const QDate today = context_.clock.now().date();
    for (const auto& [column, due_column] : {std::pair{"zadrzne1", "dat_splz1"},
                                             {"zadrzne2", "dat_splz2"},
                                             {"zadrzne3", "dat_splz3"}}) {
        if (!invoice->has(column))
            continue;
        const Decimal sum = amount(*invoice, ColumnInfo(column));
        if (sum.is_zero())
            continue;
        const QDate due =
            invoice->has(due_column) ? invoice->value(due_column).as<QDate>() : QDate();
        // More than 365 days from today selects the long-term account; exactly 365 is still short
        // term. A missing or invalid due date gives a distance of 0 and so the short-term account.
        const bool long_term = today.daysTo(due) > 365;
        const QString account = customer ? context_[long_term ? u_zofud : u_zofuk]
                                         : context_[long_term ? u_zdfud : u_zdfuk];
        // A retention that is not positive or has no account configured is left out here, so
        // add_base_lines does not take it off the partner's line either.
        if (sum > Decimal() && !account.trimmed().isEmpty())
            found.push_back({sum, account});
    }
    return found;
}

// Puts the debit base line at place 0. The credit base line follows, after the customer's
// retentions if there are any.
void Data::add_base_lines(JournalBuild& build) {
    const JournalDocument& doc = build.doc;
    const bool customer = build.customer;
    const Decimal d1 = doc.p_dan5dev.value_or(Decimal()), d2 = doc.p_dan23dev.value_or(Decimal());
    const Decimal foreign_total = doc.pdevcena, foreign_base = doc.pdevcena - d1 - d2;
    // While VAT is being transferred, or for an acquisition, the base is the whole price because
    // no VAT is booked apart from it. Reverse charge still takes off its booked part. Otherwise
    // 120 with 20 of VAT gives a base of 100.
    const Decimal base =
        (lprevoddph || ldpheu) && !ldphtp ? doc.pcenacel : doc.pcenacel - doc.p_dan5 - doc.p_dan23;
    const std::vector<Retention> retained_parts = retentions(customer);
    Decimal retained;
    for (const Retention& retention : retained_parts)
        retained = retained + retention.amount;

    // For a customer price of 120 with 20 of VAT and 12 retained, the debits are 108 here and 12
    // on the retention line. The credits are 100 on the other base line and 20 added by
    // add_vat_lines, so both sides come to 120. A supplier's document mirrors this.
    build.languages(build.line(doc.pucet, doc.psuvucet,
                               customer ? doc.pcenacel - retained : base + nkurzrozdiel, {},
                               doc.pnazov, customer ? foreign_total : foreign_base));
    if (customer)
        for (const Retention& retention : retained_parts)
            build.line(retention.account, doc.psuvucet, retention.amount, {}, "Zádržné");
    build.languages(build.line(doc.psuvucet, doc.pucet, {},
                               customer ? base - nkurzrozdiel : doc.pcenacel - retained, doc.pnazov,
                               {}, customer ? foreign_base : foreign_total));
    if (!customer)
        for (const Retention& retention : retained_parts)
            build.line(retention.account, doc.pucet, {}, retention.amount, "Zádržné");
}

// Books the exchange difference that add_base_lines has already put into the base. Negative is a
// loss and positive a gain, after the sign change for customers.
void Data::add_difference_lines(JournalBuild& build) {
    std::vector<Record>& built = build.built;
    // Set before the early return, because choose_union_accounts needs the contra account for the
    // VAT lines even when there is no difference.
    build.contra = build.customer ? build.doc.pucet : build.doc.psuvucet;
    if (nkurzrozdiel.is_zero())
        return;
    const QString partner_side = build.customer ? "31" : "32";
    std::optional<std::size_t> found;
    // The first line whose account begins with 31 for a customer, or 32 for a supplier, is taken
    // as the partner's line.
    for (std::size_t at = 0; at < built.size() && !found; ++at)
        if (built[at].get(ucet).trimmed().startsWith(partner_side))
            found = at;
    if (found) {
        // This reference is valid only until the next build.line call, which may reallocate the
        // list. That is why the contra account is copied out below.
        Record& partner = built[*found];
        build.contra = partner.get(ucet);
        // The partner's line takes the difference with one sign and the extra partner line below
        // takes it with the other, so the partner's balance does not move. For a supplier with 100
        // of base, 20 of VAT and a gain of 5, the debits are 105, -5, 5 and 20, the credits 120
        // and 5: 125 on each side.
        if (build.contra.trimmed().startsWith("31"))
            partner.set(dal, partner.get(dal) + nkurzrozdiel);
        else
            partner.set(ma_dat, partner.get(ma_dat) - nkurzrozdiel);
    }
    const QString contra = build.contra;
    const bool loss = nkurzrozdiel < Decimal();
    const Decimal size = loss ? -nkurzrozdiel : nkurzrozdiel;
    const QString text = loss ? "Kurzová strata" : "Kurzový zisk";
    const QString account = context_[loss ? u_kstra : u_kzisk];
    if (loss)
        build.line(account, contra, size, {}, text);
    else
        build.line(account, contra, {}, size, text);
    if (found) {
        if (loss)
            build.line(contra, account, {}, size, text);
        else
            build.line(contra, account, size, {}, text);
    }
}

// Answers false when an acquisition or reverse charge finds u_dpreu switched off; vytvordennik
// then writes the lines without VAT. Other documents keep their accounts and get true.
bool Data::choose_union_accounts(JournalBuild& build) {
    // The accounts are saved before they are replaced: reverse charge still books its ordinary VAT
    // on them, and the next build restores them.
    build.normal1 = cucetdph1, build.normal2 = cucetdph2;
    build.contra1 = build.contra, build.contra2 = build.contra;
    if (!ldpheu && !ldphtp)
        return true;
    if (!context_[u_dpreu])
        return false;
    const bool code04 = build.doc.crgendphvy.trimmed() == "04";
    // Reverse charge is tested first, so the code 04 matters for acquisitions alone.
    if (ldphtp) {
        cucetdph1 = context_[u_dezt1], cucetdph2 = context_[u_dezt2];
        build.contra1 = context_[u_dedt1], build.contra2 = context_[u_dedt2];
    } else if (code04) {
        cucetdph1 = context_[u_dezd1], cucetdph2 = context_[u_dezd2];
        build.contra1 = context_[u_dedd1], build.contra2 = context_[u_dedd2];
    } else {
        cucetdph1 = context_[u_dezp1], cucetdph2 = context_[u_dezp2];
        build.contra1 = context_[u_dedp1], build.contra2 = context_[u_dedp2];
    }
    // Both pairs are remembered so that carry_last_build can tell whether the replacements are
    // still in place. The values go in by position, so their order has to follow the members of
    // the state.
    journal_state_ = {journal_state_.difference,
                      journal_state_.difference_set,
                      true,
                      build.normal1,
                      build.normal2,
                      cucetdph1,
                      cucetdph2};
    return true;
}

// Handles the two rates alike through one lambda: booked is VAT that stands as a single line, full
// is the amount charged and claimed at once.
void Data::add_vat_lines(JournalBuild& build) {
    const JournalDocument& doc = build.doc;
    const bool customer = build.customer;
    auto vat_lines = [&](const Decimal& full, const Decimal& booked, const Decimal& foreign,
                         const Decimal& rate, const QString& account, const QString& normal,
                         const QString& import_account, const QString& rate_contra) {
        // During a transfer these lines are skipped altogether, and add_vat_transfer makes the VAT
        // lines instead.
        if ((full.is_zero() && booked.is_zero()) || lprevoddph)
            return;
        const QString text = vat_text(rate);
        if (!booked.is_zero()) {
            // Reverse charge books ordinary VAT on the account saved before the replacement. An
            // import uses its own account if one is set, and the rate's usual account if not.
            QString to = account;
            if (ldphtp)
                to = normal;
            else if (ldovoz && !import_account.isEmpty())
                to = import_account;
            if (customer)
                build.line(to, rate_contra, {}, booked, text, {}, foreign);
            else
                build.line(to, rate_contra, booked, {}, text, foreign);
        }
        // The two lines swap account and contra account on opposite sides, so they add the same
        // sum to debit and credit. The foreign amount goes on the first of them.
        if (ldpheu || ldphtp) {
            if (customer) {
                build.line(account, rate_contra, {}, full, text, {}, foreign);
                build.line(rate_contra, account, full, {}, text);
            } else {
                build.line(account, rate_contra, full, {}, text, foreign);
                build.line(rate_contra, account, {}, full, text);
            }
        }
    };
    const Decimal d1 = doc.p_dan5dev.value_or(Decimal()), d2 = doc.p_dan23dev.value_or(Decimal());
    vat_lines(build.g1, doc.p_dan5, d1, dph1, cucetdph1, build.normal1, cucetdphd1, build.contra1);
    vat_lines(build.g2, doc.p_dan23, d2, dph2, cucetdph2, build.normal2, cucetdphd2, build.contra2);
    // For "DH" the full amounts are also left in members of this object, where they remain after
    // the build is gone.
    if (ldphtp && doc.ccouhradit == "DH") {
        ndphdf23 = build.g2;
        ndphdf5 = build.g1;
    }
}

// Moves VAT from the account for unclaimed tax to the one for claimed tax. It needs the transfer
// flag, a VAT row and a dphdf above 1; a value of exactly 1 makes no lines.
void Data::add_vat_transfer(JournalBuild& build) {
    if (!lprevoddph || !build.has_vat_row || build.doc.dphdf <= 1)
        return;
    const Cursor& vat = *build.vat;
    auto transfer = [&](const QString& not_claimed, const QString& claimed, const Decimal& sum,
                        const Decimal& rate) {
        // Nothing is moved when the source account is blank, when source and target are the same,
        // or when the sum is zero.
        if (not_claimed.trimmed().isEmpty() || not_claimed == claimed || sum.is_zero())
            return;
        const QString text =
            "Prevod DPH " + rate.rounded(0).text().rightJustified(2) + "% z neupl. do uplatnenej";
        build.line(claimed, not_claimed, sum, {}, text);
        build.line(not_claimed, claimed, {}, sum, text);
    };
    transfer(context_[ldovoz ? u_dndn1 : u_dnn1], context_[ldovoz ? u_dndv1 : u_dnv1],
             amount(vat, pdan5t) + amount(vat, pdan5d), dph1);
    transfer(context_[ldovoz ? u_dndn2 : u_dnn2], context_[ldovoz ? u_dndv2 : u_dnv2],
             amount(vat, pdan23t) + amount(vat, pdan23d), context_[ravik::dph2]);
}

// Reduces the document to its VAT when llendph is set. The answer has one flag per built line;
// flagged lines stay in the list so that the indexes keep matching, and vytvordennik deletes them
// after appending.
std::vector<bool> Data::fold_vat_only(JournalBuild& build) const {
    std::vector<Record>& built = build.built;
    std::vector<bool> gone(built.size(), false);
    if (!llendph || built.size() < 2)
        return gone;
    auto vat_sum = [&](const Column<Decimal>& home, const Column<Decimal>& foreign) {
        Decimal sum, foreign_sum;
        // The sum starts at place 2, past the first two lines, and takes accounts beginning with
        // 343, so exchange differences and retentions on other accounts do not enter it.
        for (std::size_t at = 2; at < built.size(); ++at)
            if (built[at].get(ucet).trimmed().startsWith("343")) {
                sum = sum + built[at].get(home);
                foreign_sum = foreign_sum + built[at].get(foreign);
            }
        return std::pair{sum, foreign_sum};
    };
    // For a customer with 120 and 20 of VAT, the debit line drops from 120 to 20 and the credit
    // line of 100 goes. What remains is 20 against the VAT line's 20.
    if (build.customer) {
        const auto [sum, foreign] = vat_sum(dal, dev_d);
        built[0].set(ma_dat, sum);
        built[0].set(dev_md, foreign);
        if (!built[0].get(suv_ucet).trimmed().startsWith("343"))
            built[0].set(suv_ucet, "343");
        gone[1] = true;
    } else if (ldphtp) {
        // The self-charged pairs balance by themselves, so neither base line is needed to face
        // them.
        gone[0] = gone[1] = true;
    } else {
        // The supplier's case is the mirror: the debit base line goes and the credit line takes
        // the sum of the VAT debits.
        const auto [sum, foreign] = vat_sum(ma_dat, dev_md);
        gone[0] = true;
        built[1].set(dal, sum);
        built[1].set(dev_d, foreign);
        if (!built[1].get(suv_ucet).trimmed().startsWith("343"))
            built[1].set(suv_ucet, "343");
    }
    return gone;
}

// The order of the steps matters. Carrying over fixes the difference, take_vat may zero it and
// sets the flags, and the base lines use both. The difference step then sets the contra account
// that choose_union_accounts copies for the VAT lines. Folding comes last because it sums finished
// lines.
void Data::vytvordennik(JournalDocument& doc) {
    Cursor& lines = context_.workspace[vytvorxden()];
    JournalBuild build(*this, doc);
    carry_last_build(doc);
    take_vat(build);
    add_base_lines(build);
    add_difference_lines(build);
    // Without accounts of their own, acquisitions and reverse charges get no VAT lines.
    if (!choose_union_accounts(build)) {
        // This way out writes the lines as built, with neither the folding to VAT nor the removal
        // of zero lines.
        lines.clear();
        for (const Record& row : build.built)
            lines.append(row);
        lines.first();
        return;
    }
    add_vat_lines(build);
    add_vat_transfer(build);
    const std::vector<bool> gone = fold_vat_only(build);
    lines.clear();
    for (std::size_t at = 0; at < build.built.size(); ++at) {
        const Record& row = build.built[at];
        lines.append(row);
        // The line is appended first and then removed, so it is a deleted row in the work table.
        // ulozpdennik passes over such a row when it has no key yet. With nuluj_0 set, lines with
        // zero on both sides go the same way.
        if (gone[at] || (nuluj_0 && row.get(ma_dat).is_zero() && row.get(dal).is_zero()))
            lines.remove();
    }
    // Remembers the signed value so that the next carry_last_build can recognise it as its own and
    // not as a new one.
    journal_state_.difference_set = nkurzrozdiel;
    lines.first();
}

// The simpler build, used by prestavdennik for single-entry books: two lines, with no separate
// lines for VAT, retentions or the exchange difference. It does not touch journal_state_.
void Data::vytvorjdennik(JournalDocument& doc) {
    Cursor& lines = context_.workspace[vytvorxden()];
    const bool customer = doc.is_customer();
    if (doc.lprevoddph)
        lprevoddph = *doc.lprevoddph;
    // Without a difference in the document the member keeps the value and sign it had.
    if (doc.nkurzrozdiel)
        nkurzrozdiel = customer ? -*doc.nkurzrozdiel : *doc.nkurzrozdiel;

    const Cursor* vat = xdph.isEmpty() ? nullptr : context_.workspace.find(xdph);
    if (context_[ldph] && vat && !vat->at_end() && vat->record() != 0) {
        // For a supplier, kind H counts the first column of each rate alone; other kinds add the
        // second. The customer's amounts do not depend on the kind.
        const bool domestic_only = vat->value(urc).text().trimmed().toUpper() == "H";
        if (customer) {
            doc.p_dan5 = amount(*vat, vdan5t);
            doc.p_dan23 = amount(*vat, vdan23t);
        } else {
            doc.p_dan5 = amount(*vat, pdan5t) + (domestic_only ? Decimal() : amount(*vat, pdan5d));
            doc.p_dan23 =
                amount(*vat, pdan23t) + (domestic_only ? Decimal() : amount(*vat, pdan23d));
        }
    }
    const Decimal d1 = doc.p_dan5dev.value_or(Decimal()), d2 = doc.p_dan23dev.value_or(Decimal());
    const Decimal foreign_base = doc.pdevcena - d1 - d2;
    // A customer price of 120 with 20 of VAT gives a debit of 120 and a credit of 100. During a
    // transfer the VAT is not taken off, and both would be 120.
    const Decimal base = lprevoddph ? doc.pcenacel : doc.pcenacel - doc.p_dan5 - doc.p_dan23;

    lines.clear();
    const auto line = [&](const QString& ucet_, const QString& suv, Decimal debit, Decimal credit,
                          Decimal foreign_debit, Decimal foreign_credit) {
        Record row{{ucet, ucet_},           {suv_ucet, suv},     {ma_dat, debit},
                   {dal, credit},           {nazov, doc.pnazov}, {dev_md, foreign_debit},
                   {dev_d, foreign_credit}, {mena, doc.pmena},   {stredisko, cstredisko},
                   {zakazka, czakazka}};
        if (!cjazyk1.isEmpty())
            row.set(Cell("nazov_" + cjazyk1.toLower(), doc.pnazovcj1));
        if (!cjazyk2.isEmpty())
            row.set(Cell("nazov_" + cjazyk2.toLower(), doc.pnazovcj2));
        lines.append(row);
    };
    line(doc.pucet, doc.psuvucet, customer ? doc.pcenacel : base + nkurzrozdiel, {},
         customer ? doc.pdevcena : foreign_base, {});
    line(doc.psuvucet, doc.pucet, {}, customer ? base - nkurzrozdiel : doc.pcenacel, {},
         customer ? foreign_base : doc.pdevcena);
    lines.first();
}

// Prepares the one-row work copy of the document's invoice that retentions reads. It has to run
// before vytvordennik for the retentions to belong to this document. Failure is reported as false
// and not thrown.
bool Data::vytvorfadokl(const QString& vst) {
    if (xfakt.isEmpty())
        xfakt = unique_work_name();
    // DOD, in any case and with surrounding blanks, selects the supplier's book; every other
    // value, an empty one included, selects the other.
    const QString table =
        vst.trimmed().toUpper() == "DOD" ? podbfakt::supplier_table : podbfakt::table;
    QString document;
    if (const Cursor* documents = context_.workspace.find(pdoklady))
        document = documents->value(doklady::pdoklad).text().trimmed();
    try {
        // A company without the accounting module has no invoice book, and so no retention.
        using namespace podbfakt;
        // These six columns are the ones retentions asks for. They serve as the structure when the
        // invoice table does not exist; otherwise its real fields replace them.
        Table structure{xfakt, {zadrzne1, dat_splz1, zadrzne2, dat_splz2, zadrzne3, dat_splz3}};
        std::optional<Record> invoice;
        if (table_exists(context_, table)) {
            Database& database = database_of(context_, table);
            structure.fields = database.structure(table).fields;
            std::erase_if(structure.fields,
                          [](const Field& field) { return field.name == "id_riadok"; });
            if (!document.isEmpty())
                invoice = database.select_first(table, podbfakt::pdoklad == document);
        }
        // The name in xfakt is reused from one document to the next, so the former copy is closed
        // before the new one is created.
        context_.workspace.close(xfakt);
        Cursor& work = context_.workspace.create(structure);
        Record row;
        // Without an invoice row, every retention is 0.
        if (invoice)
            for (const Field& field : structure.fields)
                row.set(Cell(field.name, invoice->value(field.name)));
        work.append(row);
        work.first();
    } catch (const Error&) {
        // Closing the copy keeps a half-made or earlier invoice from being read as this
        // document's; retentions then finds no cursor and answers an empty list.
        context_.workspace.close(xfakt);
        return false;
    }
    return true;
}

// Walks the rows from the first on and leaves the cursor at the end, so a caller that needs a
// current row has to move it again.
Decimal Data::summadat(Cursor& lines) {
    Decimal sum;
    for (bool more = lines.first(); more; more = lines.next())
        sum += amount(lines, ma_dat);
    return sum;
}

Decimal Data::sumdal(Cursor& lines) {
    Decimal sum;
    for (bool more = lines.first(); more; more = lines.next())
        sum += amount(lines, dal);
    return sum;
}

// Rebuilds one document's journal lines from its invoice and VAT record. Unreadable invoices
// throw, while a missing VAT record or unequal totals come back as an outcome, before any stored
// line has been removed.
Data::RebuiltJournal Data::prestavdennik(const QString& document, JournalDocument& doc,
                                         bool single_entry) {
    RebuiltJournal rebuilt;
    if (!vytvorfadokl(doc.vstup))
        throw Error("Faktúry dokladu " + document + " sa nedajú prečítať.");
    Cursor& records =
        context_.workspace.open(pdph::table, {.buffering = Buffering::OptimisticTable});
    if (!records.find(pdph::pdoklad == document.trimmed())) {
        rebuilt.outcome = RebuiltJournal::Outcome::NoVatRecord;
        return rebuilt;
    }
    // The VAT work table must be filled and on its first row before the build, because both
    // builders read the amounts from its current row.
    vytvordphdokl(document);
    context_.workspace[xdph].first();
    if (single_entry)
        vytvorjdennik(doc);
    else
        vytvordennik(doc);
    Cursor& made = context_.workspace[xdennik];
    rebuilt.ma_dat = summadat(made);
    rebuilt.dal = sumdal(made);
    // Single-entry books have no VAT lines, so their two lines differ by the VAT.
    if (!single_entry && rebuilt.ma_dat != rebuilt.dal) {
        rebuilt.outcome = RebuiltJournal::Outcome::Unbalanced;
        return rebuilt;
    }
    // The stored lines go, the new ones come, in the one transaction of the save.
    Cursor& journal = context_.workspace.open(pdennik, {.buffering = Buffering::OptimisticTable});
    // Keys are compared without surrounding blanks. The removals go to the buffered journal, and
    // replaced counts them.
    for (bool more = journal.first(); more; more = journal.next())
        if (journal.value(pdennik::pdoklad).text().trimmed() == document.trimmed()) {
            journal.remove();
            ++rebuilt.replaced;
        }
    // ulozsada runs only after the lines have been merged. If either step answers false, the
    // outcome keeps its initial value.
    if (ulozpdennik() && ulozsada())
        rebuilt.outcome = RebuiltJournal::Outcome::Saved;
    return rebuilt;
}

// Merges the work table into the journal cursor. A line with a primkey updates or removes the
// stored line of that key; a line with 0, as the builders leave it, is new.
bool Data::ulozpdennik() {
    Cursor* lines = xdennik.isEmpty() ? nullptr : context_.workspace.find(xdennik);
    if (!lines || pdennik.isEmpty())
        return false;
    // An open journal is reused with its pending changes, which is how the removals made by
    // prestavdennik and the new lines end up in the same buffer.
    Cursor& journal =
        context_.workspace.is_open(pdennik)
            ? context_.workspace[pdennik]
            : context_.workspace.open(pdennik, {.buffering = Buffering::OptimisticTable});
    if (const Cursor* documents = context_.workspace.find(pdoklady))
        caktpdoklad = documents->value(doklady::pdoklad).text();
    // The key of the new lines is drawn before anything changes, so that a key that cannot be
    // drawn leaves the journal and the list as they were, and other pending changes with them.
    std::optional<qint64> next;
    // Deleted lines must be visible here, or the removal of a stored line would never reach the
    // journal.
    lines->show_deleted(true);
    // One undeleted new line is enough to need a key, so the search stops at the first. If there
    // is none, no key is drawn.
    for (bool more = lines->first(); more; more = lines->next())
        if (!lines->is_deleted() && lines->value(primkey).as<qint64>() == 0) {
            next = zistiprimarnykluc(pdennik);
            if (!next) {
                lines->show_deleted(false);
                return false;
            }
            break;
        }
    journal.set_buffering(Buffering::OptimisticTable);
    journal.show_deleted(true);
    bool first_new = true;
    for (bool more = lines->first(); more; more = lines->next()) {
        const qint64 key = lines->value(primkey).as<qint64>();
        if (key != 0) {
            // A line whose key is not in the journal is passed over and is not added again.
            if (!journal.find(primkey == key))
                continue;
            if (lines->is_deleted()) {
                journal.remove();
            } else {
                Record values = lines->to_record();
                // The row number is taken out so that the journal's own is not overwritten, and
                // cells for which the journal has no column are left behind.
                values.remove(id_riadok);
                Record known;
                for (const Cell& cell : values.cells())
                    if (journal.structure().find_field(cell.name()))
                        known.set(cell);
                journal.set(known);
            }
            continue;
        }
        // A line that was made and removed before any save has nothing in the journal to delete.
        if (lines->is_deleted())
            continue;
        // The first new line takes the drawn key itself and each later one the next number: from
        // 50, three lines get 50, 51 and 52.
        if (!first_new)
            *next += 1;
        first_new = false;
        Record values = lines->to_record();
        values.remove(id_riadok);
        Record known;
        for (const Cell& cell : values.cells())
            if (journal.structure().find_field(cell.name()))
                known.set(cell);
        // These two cells are set after the copy so that they win over the work line's own values:
        // its key is 0, and the builders give it no document.
        known.set(primkey, *next);
        known.set(pdennik::pdoklad, caktpdoklad);
        journal.append(known);
    }
    lines->show_deleted(false);
    journal.show_deleted(false);
    // The journal's name is added to the comma-separated list once, however often the lines are
    // merged; the comma is left out for the first name.
    if (!whole_item(czoznamdbf, pdennik))
        czoznamdbf += (czoznamdbf.isEmpty() ? "" : ",") + pdennik;
    return true;
}

}  // namespace ravik

namespace ravik {

QString Data::unique_work_name() const {
    // Ten characters beginning with "_", from the clock and a count of this program's names.
    static int count = 0;
    const qint64 stamp = context_.clock.now().time().msecsSinceStartOfDay();
    // The milliseconds of the day leave two decimal digits for the count, so a hundred names
    // within one millisecond still differ. A stamp of 1 with a count of 0 gives 100, which is 2S
    // in base 36 and becomes "_00000002S".
    return '_' +
           QString::number(stamp * 100 + (count++ % 100), 36).toUpper().rightJustified(9, '0');
}

}  // namespace ravik
