#pragma once
// The advanced spelling dialog as the lower layers see it: they open it through the instantiator
// registered in the extensions dictionary, without knowing its class.
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "core/ObjetInterfacable.h"

#include <QString>

class QWidget;

struct ISpellRichEditDialog : virtual IInterface
{
    VW_INTERFACE(ISpellRichEditDialog, "{92E8971C-5710-4D1B-9466-C4FFFD6E81CD}")
    virtual void SetTexte(const QString& ATexte) = 0;
    // The text, cut to the dialog's limit.
    virtual QString GetTexteCorrige() = 0;
    virtual bool EstModifie() = 0;
    virtual void SetSoftMaxLength(int32_t AValeur) = 0;
};

// Asked whether the dialog may close (APermis, false at the call); nil: always.
using TSurValidationSpellRichEdit = TMethode<void(ISpellRichEditDialog* ADialogue, bool& APermis)>;

struct IInstanciateurSpellRichEditDialog : virtual IInterface
{
    VW_INTERFACE(IInstanciateurSpellRichEditDialog, "{2A6EE5C1-74F9-4F95-B31F-3E9C325E9847}")
    // Shows the dialog modally beside ARect (screen coordinates), placed by AAlignH (0 left edges
    // together, 1 right edges, 2 centred) and AAlignV (0 top, 1 bottom, 2 centred). True, with the
    // corrected text, when it closed by "Fermer".
    virtual bool OuvrirDialogue(QWidget* AControle, int32_t AMaxLength, const TRect& ARect, uint8_t AAlignH,
                                uint8_t AAlignV, const QString& ATexte, QString& ATexteCorrige,
                                TOnCountCharProc AOnCountChar, TSurValidationSpellRichEdit ASurValidation,
                                TNotifyEvent ASurErreurAffichee, bool AVisibleDesLOuverture) = 0;
    // False with an empty text when no dialog is shown; else the shown dialog's text, which
    // becomes ATexte.
    virtual bool EchangerTexte(const QString& ATexte, QString& ATexteActuel) = 0;
};
