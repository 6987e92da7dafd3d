#pragma once
// The rules a password must meet, one row each under "Le mot de passe doit :", with a green tick
// or a red cross beside each when the caller knows whether the typed password meets it. The
// password-policy dialog and the password entry screens show it.
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/EnumSet.h"
#include "sessions/types/SecuriteMotDePasse.h"

#include <map>

VW_ENUM(TLigneAAfficher, uint8_t, Taille, Chiffre, Lettre, Special, MajMin, Login, NouveauMDP);
// The rows to show, each with whether it is met; a row not in the map is not shown.
using TypeLignesContraintesMDP = std::map<TLigneAAfficher, bool>;

class TViewerContraintesMDP : public TVWHTMLViewer
{
    VW_CLASS(TViewerContraintesMDP, TVWHTMLViewer)
public:
    explicit TViewerContraintesMDP(QWidget* AOwner = nullptr);

    // Loads the rows in the order of TLigneAAfficher; the viewer takes the text's height at its
    // width.
    void AfficherContraintes(int32_t ATailleMin, const TypeLignesContraintesMDP& ALignes, bool AAvecCoches);

    // The document AfficherContraintes loads.
    static QString HtmlContraintes(int32_t ATailleMin, const TypeLignesContraintesMDP& ALignes, bool AAvecCoches);
    // The row's text ("contenir au moins 8 caractères", ...).
    static QString TexteLigne(TLigneAAfficher ALigne, int32_t ATailleMin);
    // The rows a policy asks for, none met yet: the length, then each option's row (the
    // identifier check as Login); ANouveauMDP adds the row of a new password.
    static TypeLignesContraintesMDP LignesDePolitique(const TypeOptionsGenerationMotDePasse& AOptions, bool ANouveauMDP);
};
