#pragma once
// Long texts a debugger reads back by number: an evaluation view stores its text here and shows
// the key, which the debugger then looks up.
#include "core/ClasseFinalisable.h"
#include <QString>
#include <cstdint>

class TTamponEvaluationsDebogueur : public TClasseFinalisable
{
    VW_CLASS(TTamponEvaluationsDebogueur, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TTamponEvaluationsDebogueur)
public:
    // The text's key; 0 for an empty text, which is not stored. Any thread.
    static uint32_t AjouterEvaluation(const QString& AEvaluation);
    // Empty for 0; an unknown key raises.
    static QString GetEvaluation(uint32_t AIndice);
    // The length of the text quoted (between single quotes, inner ones doubled).
    static uint32_t TailleEvaluation(uint32_t AIndice);
    static void Finaliser();
};
