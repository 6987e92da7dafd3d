#pragma once
// The simple-message service of the graphical program: every information, confirmation and
// question that a layer asks through the message routines (drawing/MessageSimple.h) opens one
// of the skinned boxes and answers the modal result of the button that closed it. The program
// registers it at start-up as the first entry of the message-service stack.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"

class TGestionMessageSimpleSkin : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TGestionMessageSimpleSkin, TObjetInterfacable)
public:
    explicit TGestionMessageSimpleSkin(bool AParametre);

    int32_t AfficherMessage(bool AAfficher, const QString& AMessage, const QString& ATitre, uint8_t AGenre,
                            TMsgDlgButtons ABoutons, QWidget* AControle, bool ALargeurAuto, bool ALiberer,
                            uint8_t AEmpilable, uint8_t AOptions) override;
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t AGenre,
                                     TMsgDlgButtons ABoutons, bool ALiberer, uint8_t AEmpilable,
                                     uint8_t AOptions) override;
    int32_t GetParametre() override { return FParametre ? 1 : 0; }

    // The dialog buttons of the callers' buttons, each by its name; Cancel alone is the single
    // "Fermer" of an information. Abort, Ignore, All and Help have none.
    static TVWBDBoutons BoutonsDialogue(TMsgDlgButtons ABoutons);
    // The answer when nothing is shown: mrOk for the kinds 3 and 4, else mrYes.
    static int32_t ResultatParDefaut(uint8_t AGenre);
    // The content width for the text and the bold title: 300 at least, 30 beyond the widest.
    static int32_t LargeurAutomatique(const QString& AMessage, const QString& ATitre);

private:
    bool FParametre;
};

// The registration of the program: the service as the first entry of a new stack, registered
// in the extensions dictionary; and its removal at the end.
void EnregistrerGestionMessageSimpleSkin();
void RetirerGestionMessageSimpleSkin();
