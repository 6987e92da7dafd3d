#pragma once
// What the two-process test of the user-base services shares with its test server: the service
// through which the console reads the server's user base, and the server's side: the users' and
// groups' services over the server's own persisted user base, held in a file, whose changes are
// appended to the file and sent to the connected consoles as notifications of the channel before
// each service answers.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "serialisation/Resultat.h"

#define VW_SERVICE_IServiceBaseUtilisateursEssai(METHODE) METHODE(QByteArray, Base)
VW_SERVICE_INVOCABLE(IServiceBaseUtilisateursEssai, "{B3ABD43E-32C2-483C-901E-F4E4E214E596}",
                     VW_SERVICE_IServiceBaseUtilisateursEssai)

// The user the server's base holds before any console connects.
inline constexpr char LoginInitialEssai[] = "martin";

class TServeurBaseUtilisateursEssai
{
public:
    // AChemin: the base file, created.
    TServeurBaseUtilisateursEssai(IInterlocuteur* AInterlocuteur, const QString& AChemin);
    ~TServeurBaseUtilisateursEssai();

    uint32_t Utilisateur(const QString& ALogin, const QString& ANom);
    uint32_t Groupe(const QString& ANom, TypeGenreAutorisation AAutorisation);

    TSecretEssai Secret;
    TBaseUTIPersistee<> Base{&Secret};
    TJournalServicesFactices Journal;
    // The values of the clear operations as the server received them.
    QStringList ValeursRecues;
    // Not 0: the article of that rank (from 1) in every array deletion is refused.
    int32_t EchecArticle = 0;

private:
    IInterlocuteur* FInterlocuteur;
    RefPtr<IInterface> FControleur;
    RefPtr<IInterface> FUtilisateurs;
    RefPtr<IInterface> FGroupes;
    RefPtr<IInterface> FBase;
};
