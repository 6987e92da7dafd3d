#pragma once
// The toast notification window bound to a control's form, as the skinned panel uses it. The
// forms layer makes the toasts: the graphical application registers its instantiator in the
// extensions dictionary, where every caller finds it. A holder keeps the toast it obtained and
// reuses it for its later toasts.
#include "core/Interface.h"
#include "core/ObjetInterfacable.h"

#include <QString>

class QWidget;

struct IToast : virtual IInterface
{
    VW_INTERFACE(IToast, "{6E0B2B8C-3F0C-4F7E-9D52-2C8A4B1E7A31}")
    // The kind chooses the glyph and colour; at the bottom right of the control, else centred.
    virtual void Afficher(uint8_t AType, const QString& ATexte, bool ABasDroite) = 0;
    virtual void Fermer() = 0;
    virtual bool EstVisible() = 0;
};

struct IInstanciateurToast : virtual IInterface
{
    VW_INTERFACE(IInstanciateurToast, "{0D7C6A55-81E4-4B0B-A1C6-5E2F93D8B6C4}")
    // Nil without control.
    virtual RefPtr<IToast> CreerToast(QWidget* AControle) = 0;
};

