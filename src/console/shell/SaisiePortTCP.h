#pragma once
// The entry of a TCP port wherever the administrator types one (a publication's listening ports,
// the remote-administration port, the port column of the remote servers): an in-place editor over
// a control or a list cell, then the check of the port with its message. The port classes and
// messages are the network layer's (VerifierPortTcp, VerifierNumeroPortTcp).
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"

#include <cstdint>
#include <vector>

class QWidget;

// True when a valid port was entered; APort then holds it. In text mode (AAvecNomsServices) a
// number or a TCP service name is read and APort receives what was read even when it is refused:
// callers take the port only on True. An edit already under way elsewhere is ended (kept) and
// nothing opens. AFiltreFin nil: Enter and Tab end the edit.
bool SaisirPortTCPAvecFiltre(uint16_t& APort, QWidget* AControle, const TRect& ARect, TypeToucheDeValidation& AEtatFin,
                             bool AAvecNomsServices, bool AReservesSansAvertissement, bool ALiberer,
                             TypeFonctionToucheValidation AFiltreFin, bool AValeurObligatoire,
                             const std::vector<uint16_t>& APortsInterdits);
bool SaisirPortTCP(uint16_t& APort, QWidget* AControle, const TRect& ARect, TypeToucheDeValidation& AEtatFin,
                   bool AAvecNomsServices, bool AReservesSansAvertissement, bool ALiberer, bool AValeurObligatoire,
                   const std::vector<uint16_t>& APortsInterdits);
// Over the cell (ACol, ARow) of AListe. While the list enters a new row cell after cell, Enter,
// Tab and Right end the edit, each as a validation by Enter.
bool SaisirPortTCPDansListe(uint16_t& APort, TVelloriaListe* AListe, int32_t ACol, int32_t ARow,
                            TypeToucheDeValidation& AEtatFin, bool AAvecNomsServices, bool AReservesSansAvertissement,
                            bool ALiberer, bool AValeurObligatoire, const std::vector<uint16_t>& APortsInterdits);
// What the text mode reads from what was typed: blanks anywhere are dropped, then a number or a
// TCP service name is read and checked (VerifierPortTcp).
bool LirePortTcpSaisi(const QString& ATexte, bool AReservesSansAvertissement, const std::vector<uint16_t>& APortsInterdits,
                      uint16_t& APort, QString& AMessage);
// The check of a port read as a number, its message shown (a reserved port's warning although
// the port is accepted); True when accepted.
bool VerifierPortSaisi(uint16_t APort, bool AReservesSansAvertissement, bool ALiberer,
                       const std::vector<uint16_t>& APortsInterdits);
