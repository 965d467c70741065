#include "forms/ui/iris_dialog.h"

#include "hlavna/editors.h"

#include <QLabel>

namespace ravik {

IrisDialog::IrisDialog(const Context& context, const QString& code, const QString& ctypiris,
                       QWidget* parent)
    : Frm_dialog(context, "IRIS kód", parent), context_(context), ctypiris_(ctypiris),
      composed_(make_label({})) {
    code_.load(code);
    Binder& f = fields();
    const auto list = [&](const QString& id, QString& value, const Choices& choices,
                          const QString& label, std::function<void()> then = {}) -> Control& {
        return f.variable(id, value, new Cbocombobox(choices),
                          {.label = label, .width = 24, .on_change = [this, then] {
                               if (then)
                                   then();
                               compose();
                           }});
    };
    const auto box = [&](const QString& id, QString& value, int width, const QString& label,
                         InputRule rule = InputRule::Any) -> Control& {
        return f.variable(
            id, value, new Txttextbox(width, rule),
            {.label = label, .width = width, .rule = rule, .on_change = [this] { compose(); }});
    };
    const auto symptom_part = [this] { code_.join_symptom_field(); };

    add((new Group("Kód"))
            ->row(
                {list("flag", code_.iris_flag, {{"0", QString("0")}, {"1", QString("1")}}, "FLAG")})
            ->row({list("condition", code_.iris_z,
                        iris_choices(context, IrisList::Condition, ctypiris), "CONDITION CODE",
                        symptom_part)})
            ->row({list("main1", code_.iris_r,
                        iris_choices(context, IrisList::MainSymptom1, ctypiris),
                        "MAIN SYMPTOM CODE 1", [this] { refill_symptoms(false); })})
            ->row({list("main2", code_.iris_s,
                        iris_choices(context, IrisList::MainSymptom2, ctypiris),
                        "MAIN SYMPTOM CODE 2", [this] { refill_symptoms(false); })})
            ->row({list("symptom", code_.iris_kod, {}, "SYMPTOM", symptom_part)})
            ->row({f.variable("symc", code_.iris_symc, new Txttextbox(8),
                              {.label = "EXTENDED SYMPTOM CODE",
                               .width = 8,
                               .on_change =
                                   [this] {
                                       // What was typed is taken apart, and composed at once.
                                       code_.set_symptom_field(code_.iris_symc);
                                       refill_symptoms(true);
                                       compose();
                                   }})})
            // The area only narrows the sections; it is no part of the code.
            ->row({f.variable("area", area_, new Cbocombobox(iris_areas(context, ctypiris)),
                              {.label = "Oblasť",
                               .width = 24,
                               .on_change =
                                   [this] {
                                       fields()["section"].editor->set_choices(
                                           iris_sections(context_, ctypiris_, area_));
                                       fields().refresh();
                                   }})})
            ->row({list("section", code_.iris_sectc, iris_sections(context, ctypiris, area_),
                        "Sekcia")})
            ->row({list("defect", code_.iris_defc,
                        iris_choices(context, IrisList::Defect, ctypiris), "Chyba")})
            ->row({list("repair", code_.iris_repac,
                        iris_choices(context, IrisList::Repair, ctypiris), "Spôsob opr.")})
            ->row({box("partno", code_.iris_partno, 14, "PART NO."),
                   box("refno", code_.iris_refno, 8, "REF. NO.", InputRule::Capitals)})
            ->row({box("pcb", code_.iris_pcb, 15, "PCB")}));
    add(strip({Placed("IRIS kód", composed_)}));
    add_ok();
    add_cancel();
    refill_symptoms(true);
    compose();
}

void IrisDialog::refill_symptoms(bool keep_symptom) {
    const Choices symptoms = iris_symptoms(context_, ctypiris_, code_.iris_r, code_.iris_s);
    if (!keep_symptom)
        code_.iris_kod = symptoms.empty() ? QString() : symptoms.front().code.text();
    code_.join_symptom_field();
    fields()["symptom"].editor->set_choices(symptoms);
}

void IrisDialog::compose() {
    composed_->setText(code_.iris_vytvor());
    fields().refresh();
}

std::optional<QString> v_iris(const Context& context, const QString& code, const QString& ctypiris,
                              QWidget* parent) {
    IrisDialog dialog(context, code, ctypiris, parent);
    if (!dialog.run())
        return {};
    return dialog.iris_vysl();
}

}  // namespace ravik
