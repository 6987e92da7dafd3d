#pragma once
// The boxes asked of the simple-message service during a test, in order, with their captions.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"

#include <QStringList>

class TMessagesImpressionNotes : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesImpressionNotes, TObjetInterfacable)
public:
    TMessagesImpressionNotes() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool,
                            bool, uint8_t, uint8_t) override
    {
        Messages << AMessage;
        Titres << ATitre;
        return Reponse;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t, uint8_t, TMsgDlgButtons,
                                     bool, uint8_t, uint8_t) override
    {
        Messages << AMessage;
        Titres << ATitre;
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
    QStringList Titres;
    // The answer to every box (a question answered No: mrNo).
    int32_t Reponse = mrOk;
};

// Registers the recorder as the message service for its lifetime.
class TServiceMessagesNotes
{
public:
    TServiceMessagesNotes()
        : FNotes(NewObject<TMessagesImpressionNotes>()), FPile(NewObject<TPileGestionMessageSimple>(FNotes.Get()))
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FPile.Get());
    }
    ~TServiceMessagesNotes()
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
    }
    TMessagesImpressionNotes& Notes() { return *FNotes; }

private:
    RefPtr<TMessagesImpressionNotes> FNotes;
    RefPtr<IPileGestionMessageSimple> FPile;
};
