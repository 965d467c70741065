#pragma once

#include "frame/context.h"
#include "platform/core/control_state.h"

namespace ravik {

/// `iris`: an IRIS repair code, seven fields joined by commas, and the parts of its symptom field.
struct IrisCode {
    QString iris_flag;    ///< "0" or "1".
    QString iris_symc;    ///< The condition code followed by the symptom code.
    QString iris_partno;  ///< The part number; at most 14 characters are composed.
    QString iris_refno;   ///< The reference number, in capitals.
    QString iris_sectc;   ///< The section.
    QString iris_defc;    ///< The defect.
    QString iris_repac;   ///< The repair.

    QString iris_z;    ///< The condition code: the symptom field's first character.
    QString iris_kod;  ///< The symptom code: the rest of it.
    QString iris_r;    ///< The first main symptom code: its second character.
    QString iris_s;    ///< The second main symptom code: its third character.
    QString iris_pcb;  ///< The circuit board, entered with the code but not part of it.
    int iris_status = 0;

    /// Loads a code, as setting `iris_full` does: a field beyond the text's last keeps its value,
    /// and an empty flag reads as "0".
    void load(const QString& iris_full);
    /// `iris_rozdel`: the fields from the text, then the parts of the symptom field.
    void iris_rozdel(const QString& iris_vysl);
    /// `iris_vytvor`. A comma typed into a field is left out, so no later field can shift.
    QString iris_vytvor() const;
    /// 0 for an empty text, 2 for a lone flag, 1 for two fields or more. It loads the fields.
    int iris_kont(const Value& text);

    /// The symptom field as typed: it is taken apart into the four parts.
    void set_symptom_field(const QString& text);
    /// The symptom field from the condition and the symptom code.
    void join_symptom_field();
};

/// The text without "/", "-", ".", blanks and commas; anything but a text gives the empty one.
QString zrusmedzery(const Value& text);

/// What a list of the IRIS editor offers, for the guarantor's code set `ctypiris`. `lphildap`
/// takes the defects of the DAP set.
enum class IrisList { Condition, MainSymptom1, MainSymptom2, Section, Defect, Repair };
Choices iris_choices(const Context& context, IrisList list, const QString& ctypiris,
                     bool lphildap = false);
/// The areas of a device: first all of them (a blank), then those of the set, then "N", the faults
/// that are not technical.
Choices iris_areas(const Context& context, const QString& ctypiris);
/// The sections within an area; a blank one is every area. The area "N" offers the sections of the
/// faults that are not technical, whatever the set.
Choices iris_sections(const Context& context, const QString& ctypiris, const QString& area);
/// The symptoms of the two main codes; with neither chosen, every symptom of the set.
Choices iris_symptoms(const Context& context, const QString& ctypiris, const QString& iris_r,
                      const QString& iris_s);

}  // namespace ravik
