#pragma once
// What the in-place editing tests share: a recording message service, and a scenario that plays
// steps from a timer while an editor's nested loop runs (each step waits for its condition; a
// scenario stuck for 5 s abandons the edit so that a failing test cannot hang).
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "core/DictionnaireExtensions.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace EssaiEdition {

class TMessagesEnregistres : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesEnregistres, TObjetInterfacable)
public:
    TMessagesEnregistres() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t AGenre, TMsgDlgButtons,
                            QWidget*, bool, bool, uint8_t, uint8_t) override
    {
        Messages.append(AMessage);
        Titres.append(ATitre);
        Genres.append(AGenre);
        return mrCancel;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        Messages.append(AMessage);
        return mrCancel;
    }
    int32_t GetParametre() override { return 0; }

    QStringList Messages;
    QStringList Titres;
    QList<uint8_t> Genres;
};

// Registers the recorder for the test's duration.
class TEnregistrementMessages
{
public:
    TEnregistrementMessages()
    {
        Messages = RefPtr<TMessagesEnregistres>(NewObject<TMessagesEnregistres>());
        FPile = RefPtr<TPileGestionMessageSimple>(NewObject<TPileGestionMessageSimple>(Messages.Get()));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FPile.Get());
    }
    ~TEnregistrementMessages()
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
    }
    RefPtr<TMessagesEnregistres> Messages;

private:
    RefPtr<TPileGestionMessageSimple> FPile;
};

class TScenario
{
public:
    TScenario()
    {
        FMinuteur.setInterval(2);
        QObject::connect(&FMinuteur, &QTimer::timeout, [this] { Tic(); });
    }
    // AAction once APret holds (nil: at once), after the steps before it.
    TScenario& Puis(std::function<void()> AAction, std::function<bool()> APret = {})
    {
        FEtapes.push_back({std::move(APret), std::move(AAction)});
        if (!FMinuteur.isActive()) {
            FDuree.start();
            FMinuteur.start();
        }
        return *this;
    }
    bool Fini() const { return FEtapes.empty(); }

private:
    struct TEtape
    {
        std::function<bool()> Pret;
        std::function<void()> Action;
    };
    void Tic()
    {
        if (FEtapes.empty()) {
            FMinuteur.stop();
            return;
        }
        if (!FEtapes.front().Pret || FEtapes.front().Pret()) {
            const TEtape etape = FEtapes.front();
            FEtapes.erase(FEtapes.begin());
            FDuree.start();
            etape.Action();
            return;
        }
        if (FDuree.elapsed() > 5000) {
            ADD_FAILURE() << "scénario bloqué";
            FEtapes.clear();
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
        }
    }
    std::vector<TEtape> FEtapes;
    QTimer FMinuteur;
    QElapsedTimer FDuree;
};

inline QLineEdit* Editeur()
{
    return qobject_cast<QLineEdit*>(EditeurEnPlaceOuvert());
}

} // namespace EssaiEdition
