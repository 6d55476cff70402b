#pragma once
// Phone calls through the VoIP command of the user, or of the company.
#include <QString>

struct impostazioni_voip {
    QString comando;   // comando_voip
    QString parametro; // parametro_voip: the argument text
    QString utente;    // user_id_voip, for %USERNAME%
    QString password;  // user_password_voip, for %PASSWORD%
};

// The command and argument text of the active user's row when the user has a
// command, else of the company's row; account and password always the
// user's. All trimmed.
impostazioni_voip leggi_impostazioni_voip();

struct chiamata_voip_pronta {
    QString comando;
    QString parametri;
};

// Fills the placeholders of command and argument text for `numero` ("02 555",
// "02 555:12" or "02 555,12" with an extension). A missing or wrong number
// shows "numero di telefono mancante o errato" and gives false; a separator
// followed by no extension shows "numero dell'interno mancante o errato" and
// the call goes on without one.
bool prepara_chiamata_voip(const impostazioni_voip& impostazioni, const QString& numero,
                           chiamata_voip_pronta& chiamata);

// Places the call: the command "vx.exe" (any case) sends the argument text
// as a URL by esegui_chiamata_interna; any other command is started with it.
void chiamata_voip(const QString& numero);
