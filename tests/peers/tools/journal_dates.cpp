// Peer-check tool: reads lines "ms <epoch ms>" (answers the journal's date text of that instant
// in the local zone) or "event <folder>" (records an event in a journal in that folder and
// answers "<ms before> <DATE text of the event> <ms after>"), one line per request.
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "serialisation/xml/XMLUtils.h"
#include <QDateTime>
#include <iostream>
#include <string>

int main()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        if (ligne.rfind("ms ", 0) == 0) {
            std::cout << TAdminServeurJournalEvenement::DateXsd(QDateTime::fromMSecsSinceEpoch(std::stoll(ligne.substr(3))))
                             .toStdString()
                      << '\n';
        } else if (ligne.rfind("event ", 0) == 0) {
            const RefPtr<TAdminServeurJournalEvenement> j =
                TAdminServeurJournalEvenement::CreateDansDossier(QString::fromStdString(ligne.substr(6)));
            const qint64 avant = QDateTime::currentMSecsSinceEpoch();
            j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("date"));
            const qint64 apres = QDateTime::currentMSecsSinceEpoch();
            const TNoeudDOM page = j->GetNoeudJournal({}, 0);
            const TListeNoeudsDOM dates = SelectionnerNoeuds(page, QStringLiteral("EVENTS/EVENT/DATE"));
            const QString date = TXMLUtils::ValeurTexte(dates.Item(dates.Length() - 1), {}, {});
            std::cout << avant << ' ' << date.toStdString() << ' ' << apres << '\n';
        } else {
            std::cout << "erreur requete\n";
        }
    }
    return 0;
}
