#pragma once
// The page "JOURNALADMIN" of a data server: the server's own journal through its journal
// service, and the box that lets the service send its error reports by itself.
#include "console/dataservers/FrameJournalDesEvenements.h"
#include "console/shell/InstanciateurFrameAS.h"

class TGestionServeurAdministreServeurMD;
class TVWCheckBox;

VW_RESOURCESTRING_EXTERNE(SJeConnexionInterrompue);

class TFrameJournalDesEvenementsAS
    : public TAvecInterfaces<TFrameJournalDesEvenements, ISourceJournalEvenements, ISourceTexteJournalEvenements>
{
    VW_CLASS(TFrameJournalDesEvenementsAS, TFrameJournalDesEvenements)
public:
    // The mask of the interlocutor the journal is read through: the server's own.
    static constexpr int32_t MasqueInterlocuteurServeur = 0x100;
    // Where the list's column layout is kept among the entity's display settings.
    static constexpr char ElementListeJournal[] = "ParamsAffJournalEvenements";
    static constexpr char CleListeJournal[] = "ListeJournalEvenements";

    TFrameJournalDesEvenementsAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite, ISessionsClientsHttp* ASessions,
                                 IAttente* AAttente, int32_t AMasque, const QStringList& ACategories);
    ~TFrameJournalDesEvenementsAS() override;

    void Charger() override;
    TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) override;
    TDocumentDOM GetExtractionJournal() override { return {}; }
    bool GetTexteJournal(const QStringList& ACategories, int32_t AIndiceJournal, QString& ATexte) override;

    void CBRapportErreurClick(QObject* ASender = nullptr);

    TVWCheckBox* CBRapportErreur = nullptr;

private:
    void AjouterBoite();
    void MettreAJourBoite();

    TGestionServeurAdministreServeurMD* FEntite;   // not owned
    int32_t FMasque;
};

class TInstanciateurJournalDesEvenements : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurJournalDesEvenements, TInstanciateurFrameAS)
public:
    TInstanciateurJournalDesEvenements(TEntiteAdministrable* AEntite, ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                       int32_t AMasque);
    QWidget* CreerFrame(QWidget* AOwner) override;
    virtual QStringList GetCategories() { return {QStringLiteral("HIST")}; }
    // Shift and Ctrl held: every category; tests give theirs.
    std::function<Qt::KeyboardModifiers()> LireTouches;

private:
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IAttente> FAttente;
    int32_t FMasque;
};

void DeclarerPageJournalDesEvenements();
