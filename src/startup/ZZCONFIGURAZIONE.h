#pragma once
// The configuration record: where the suite is installed and which release is
// there (the installation registry file registro.vx), and the program name,
// pictures and database server of the installation's exe\vx.cfg. Everything
// is read once, by the constructor; the values never change afterwards.
#include <QString>

class tconfigurazione {
public:
    // `sviluppo` true is the development layout: the installation is the
    // folder above the current one and no registry file is read.
    explicit tconfigurazione(bool sviluppo);

    const QString& cartella_installazione() const { return f_cartella_installazione; }
    const QString& versione() const { return f_versione; }
    const QString& archivi_sistema() const { return f_archivi_sistema; }
    const QString& nome_procedura() const { return f_nome_procedura; }
    const QString& cartella_bitmap() const { return f_cartella_bitmap; }
    const QString& bitmap_login() const { return f_bitmap_login; }
    const QString& server() const { return f_server; }
    const QString& codice_cliente_cloud() const { return f_codice_cliente_cloud; }
    const QString& pathname_registro() const { return f_pathname_registro; }
    const QString& cartella_installazione_case() const { return f_cartella_installazione_case; }
    int porta() const { return f_porta; }

private:
    void cerca_registro(const QString& cartella_corrente);
    void leggi_registro();
    void applica_riga_registro(const QString& riga);
    void leggi_impostazioni();

    QString f_cartella_installazione;
    QString f_versione;
    QString f_archivi_sistema;
    QString f_nome_procedura;
    QString f_cartella_bitmap;
    QString f_bitmap_login;
    QString f_server;
    QString f_codice_cliente_cloud;
    QString f_pathname_registro;
    QString f_cartella_installazione_case;
    int f_porta = 0;
};
