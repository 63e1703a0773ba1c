#include "common/Configuracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <span>
#include <stdexcept>

#include "platform/DataErrors.h"
#include "platform/SaveFile.h"

namespace vrx {

namespace {

const QString kArquivoZent = "ZENT.INI";
const QString kSecaoZent = "ZENT";

QString& executableFolderOverride() {
    static QString folder;
    return folder;
}

// The per-user folder of the settings copy, or an empty text when
// "APPDATA" gives none.
QString pastaDoUsuario() {
    const QString appData = LeVariavelAmbiente("APPDATA");
    if (appData.trimmed().isEmpty()) return {};
    const QString u = appData.contains('/') ? "/" : "\\";
    return appData + u + "Branwell" + u + "ZENT_8" + u;
}

// Copies `origem` into `pasta` under `nome`, replacing a copy already
// there only when the new one is complete.
bool copiaArquivo(const QString& origem, const QString& pasta, const QString& nome) {
    QFile entrada(origem);
    if (!QDir().mkpath(pasta) || !entrada.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = entrada.readAll();
    return SaveFile(fileInFolder(pasta, nome)).save(bytes);
}

// The keys of section "ZENT" that the location codes are built from, with
// their defaults applied.
struct Chaves {
    QString servidor, servidorFotos, servidorCodlib;
    QString cbd, cbf, cbdt;  // Caminho_Base_Dados, _Fotos, _Dados_CODLIB
    QString ds, dsf, dst;    // Diretorio_Servidor, _FOTOS, _CODLIB
    QString ano;
    QString sep;  // the separator of paths the database server reads
    QString raizCbd, raizDs, raizDst;
};

// The value up to and including its first "ZENT_8", written so whatever
// its case; the whole value when it holds none.
QString raiz(const QString& valor) {
    const int at = valor.indexOf("ZENT_8", 0, Qt::CaseInsensitive);
    return at < 0 ? valor : valor.left(at) + "ZENT_8";
}

Chaves leChaves(const IniFile& ini) {
    auto ler = [&](const char* chave, const QString& padrao = {}) { return ini.readString(kSecaoZent, chave, padrao); };
    Chaves k;
    k.servidor = ler("Servidor");
    k.servidorFotos = ler("ServidorFOTOS");
    k.servidorCodlib = ler("ServidorCODLIB");
    k.cbd = ler("Caminho_Base_Dados");
    k.cbf = ler("Caminho_Base_Fotos");
    k.cbdt = ler("Caminho_Base_Dados_CODLIB");
    k.ds = ler("Diretorio_Servidor");
    k.dsf = ler("Diretorio_Servidor_FOTOS");
    k.dst = ler("Diretorio_Servidor_CODLIB");
    k.ano = ler("Ano");
    k.sep = ler("SO_Servidor", "WINDOWS") == "LINUX" ? "/" : "\\";

    // The defaults depend on each other: this order is the one that counts.
    if (k.dst.trimmed().isEmpty()) k.dst = k.ds;
    if (k.dsf.trimmed().isEmpty()) k.dsf = k.ds;
    k.raizCbd = raiz(k.cbd);
    if (k.cbdt.isEmpty()) k.cbdt = k.raizCbd;
    if (k.servidorCodlib.isEmpty()) k.servidorCodlib = k.servidor;
    k.raizDs = raiz(k.ds);
    k.raizDst = raiz(k.dst);
    return k;
}

int inteiro(const QString& texto) {
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok) throw ConvertError(QString("'%1' não é um valor inteiro válido").arg(texto));
    return valor;
}

// The exercise year moved by `delta`, written without leading zeros.
QString anoMais(const Chaves& k, int delta) { return QString::number(inteiro(k.ano) + delta); }

// "DA"[n] and "BA"[n] look n years back, "DS"[n] and "BS"[n] ahead; n is
// 1 when the code gives none.
QString anoDeslocado(const Chaves& k, const QString& codigo) {
    const QString resto = codigo.mid(2);
    const int n = resto.isEmpty() ? 1 : inteiro(resto);
    return anoMais(k, codigo[1] == 'A' ? -n : n);
}

// "B2A", "B3A", "B4A": two, three or four years back.
QString anoAnteriorFixo(const Chaves& k, const QString& codigo) { return anoMais(k, -codigo[1].digitValue()); }

QString arq(const QString& base, const QString& ano, const QString& sep) { return base + "ARQ" + ano + sep; }

// `base` and `resto` joined by `sep`, not doubling a separator `base`
// already ends with.
QString junta(const QString& base, const QString& sep, const QString& resto) {
    return (base.endsWith(sep) ? base : base + sep) + resto;
}

// The photo database: the value itself when it names the file, else the
// standard file in its "FOTOS" folder.
QString baseFotos(const Chaves& k) {
    const QString nome = k.cbf.section(QRegularExpression("[\\\\/:]"), -1);
    const int ponto = nome.lastIndexOf('.');
    const QString extensao = ponto < 0 ? QString() : nome.mid(ponto);
    if (extensao.trimmed().toUpper() == ".FDB") return k.cbf;
    return k.cbf + "FOTOS" + k.sep + "ZENTFOTOS.FDB";
}

// "host:path": a database that a server opens, read as the server must
// read it. A drive letter ("C:") or a colon further down a path of this
// machine is no host.
bool bancoNoServidor(const QString& text) {
    const int colon = text.indexOf(':');
    const QString before = text.left(colon);
    return colon > 1 && !before.startsWith('/') && !before.contains('\\');
}

enum class Criacao { Nenhuma, TodosNiveis, UltimoNivel };

using Montagem = QString (*)(const Chaves&, const QString& codigo);

struct Regra {
    const char* codigo;
    int compara;  // characters of the code compared; 0 compares it whole
    Montagem caminho;
    Criacao criacao = Criacao::Nenhuma;
    // The folder created, when it is not the result itself: for a path that
    // the server reads, the same folder as the workstation sees it.
    Montagem pasta = nullptr;
};

// The shared folder a folder of the workstation is created under in server
// mode: the table-definition root for "TD", the data folder for the rest.
// When it is missing the share is not mounted, and creating the folder
// would only hide that on this machine's own disk.
QString compartilhamento(const Chaves& k, const QString& codigo) { return codigo == "TD" ? k.raizDst : k.ds; }

using K = const Chaves&;
using C = const QString&;

// Builders that several codes share.
QString dsAnoDeslocado(K k, C c) { return arq(k.ds, anoDeslocado(k, c), "\\"); }
QString servidorAnoDeslocado(K k, C c) { return k.servidor + ":" + arq(k.cbd, anoDeslocado(k, c), k.sep); }
QString servidorAnoFixo(K k, C c) { return k.servidor + ":" + arq(k.cbd, anoAnteriorFixo(k, c), k.sep); }
QString dsSubpasta(K k, const char* nome) { return arq(k.ds, k.ano, "\\") + nome + "\\"; }
QString cbdAno(K k, C) { return arq(k.cbd, k.ano, k.sep); }
QString cbdAnoDeslocado(K k, C c) { return arq(k.cbd, anoDeslocado(k, c), k.sep); }
QString cbdAnoFixo(K k, C c) { return arq(k.cbd, anoAnteriorFixo(k, c), k.sep); }
QString cbdSubpasta(K k, const char* nome) { return arq(k.cbd, k.ano, k.sep) + nome + k.sep; }

// Server mode, in the order the codes are tested. Workstation paths always
// use "\"; paths the server reads use the server's separator.
const Regra kServidor[] = {
    {"D", 0, [](K k, C) { return arq(k.ds, k.ano, "\\"); }},
    {"DF", 0, [](K k, C) { return k.dsf + "FOTOS" + "\\"; }},
    {"B", 0, [](K k, C) { return k.servidor + ":" + arq(k.cbd, k.ano, k.sep); }},
    {"BF", 0, [](K k, C) { return k.servidorFotos + ":" + baseFotos(k); }},
    {"DA", 2, dsAnoDeslocado},
    {"DS", 2, dsAnoDeslocado},
    {"BA", 2, servidorAnoDeslocado},
    {"BS", 2, servidorAnoDeslocado},
    {"B2A", 3, servidorAnoFixo},
    {"B3A", 3, servidorAnoFixo},
    {"B4A", 3, servidorAnoFixo},
    {"TD", 0, [](K k, C) { return junta(k.raizDst, "\\", "CODLIB\\"); }, Criacao::TodosNiveis},
    {"TB", 0, [](K k, C) { return junta(k.servidorCodlib + ":" + k.cbdt, k.sep, "CODLIB" + k.sep); }},
    {"BK", 0, cbdAno},
    {"BKF", 0, [](K k, C) { return baseFotos(k); }},
    {"BKA", 0, [](K k, C) { return arq(k.cbd, anoMais(k, -1), k.sep); }},
    {"BKT", 0, [](K k, C) { return cbdSubpasta(k, "TEMP"); }},
    {"BKAD", 0, [](K k, C) { return dsSubpasta(k, "BCK"); }, Criacao::TodosNiveis},
    {"BKAB", 0, [](K k, C) { return arq(k.cbd, k.ano, "\\") + "BCK\\"; }, Criacao::TodosNiveis,
     [](K k, C) { return dsSubpasta(k, "BCK"); }},
    // The annexes make their portal folders under the data folder.
    {"AP", 0, [](K k, C) { return k.ds; }, Criacao::TodosNiveis},
    {"TPD", 0, [](K k, C) { return dsSubpasta(k, "TEMP"); }, Criacao::UltimoNivel},
    {"TPB", 0, [](K k, C) { return arq(k.cbd, k.ano, "\\") + "TEMP\\"; }, Criacao::UltimoNivel,
     [](K k, C) { return dsSubpasta(k, "TEMP"); }},
    {"DE", 0, [](K k, C) { return dsSubpasta(k, "EXPORTA"); }, Criacao::TodosNiveis},
    {"DI", 0, [](K k, C) { return dsSubpasta(k, "IMPORTA"); }, Criacao::TodosNiveis},
    {"RTM", 0, [](K k, C) { return k.ds + "RTM\\"; }, Criacao::UltimoNivel},
    {"EXE", 0, [](K k, C) { return junta(k.raizDs, "\\", ""); }},
};

// Local mode ("Servidor" empty): the database runs on this machine, so
// every path is built on "Caminho_Base_Dados" with the server separator.
const Regra kLocal[] = {
    {"B", 0, cbdAno},
    {"D", 0, cbdAno},
    {"BK", 0, cbdAno},
    {"BA", 2, cbdAnoDeslocado},
    {"DA", 2, cbdAnoDeslocado},
    {"B2A", 3, cbdAnoFixo},
    {"B3A", 3, cbdAnoFixo},
    {"B4A", 3, cbdAnoFixo},
    {"AP", 0, [](K k, C) { return k.cbd; }},
    {"BKAD", 0, [](K k, C) { return cbdSubpasta(k, "BCK"); }, Criacao::TodosNiveis},
    {"BKAB", 0, [](K k, C) { return cbdSubpasta(k, "BCK"); }, Criacao::TodosNiveis},
    {"TPB", 0, [](K k, C) { return cbdSubpasta(k, "TEMP"); }, Criacao::UltimoNivel},
    {"TPD", 0, [](K k, C) { return cbdSubpasta(k, "TEMP"); }, Criacao::UltimoNivel},
    {"DE", 0, [](K k, C) { return cbdSubpasta(k, "EXPORTA"); }, Criacao::TodosNiveis},
    {"DI", 0, [](K k, C) { return cbdSubpasta(k, "IMPORTA"); }, Criacao::TodosNiveis},
    {"RTM", 0, [](K k, C) { return k.cbd + "RTM" + k.sep; }, Criacao::UltimoNivel},
    {"EXE", 0, [](K k, C) { return junta(k.raizCbd, k.sep, ""); }},
};

// What an unknown code gives in local mode: the table-definition folder.
QString pastaCodlibLocal(const Chaves& k) { return junta(k.raizCbd, k.sep, "CODLIB" + k.sep); }

const Regra* procura(std::span<const Regra> regras, const QString& codigo) {
    for (const Regra& regra : regras) {
        const QString nome = regra.codigo;
        if (regra.compara == 0 ? codigo == nome : codigo.left(regra.compara) == nome) return &regra;
    }
    return nullptr;
}

void exigeCompartilhamento(const QString& pasta) {
    const QString local = localPath(pasta);
    if (!PastaExiste(local))
        throw std::runtime_error(("Pasta do servidor não encontrada: " + pasta + " (procurada em " + local +
                                  "). Verifique se o compartilhamento está acessível.")
                                     .toStdString());
}

void criaPasta(const QString& pasta, Criacao criacao) {
    const QString local = localPath(pasta);
    if (PastaExiste(local)) return;
    const bool criada = criacao == Criacao::TodosNiveis ? QDir().mkpath(local) : QDir().mkdir(local);
    if (!criada) throw std::runtime_error(("Não é possível criar o diretório: " + pasta).toStdString());
}

}  // namespace

QString executableFolder() {
    if (!executableFolderOverride().isEmpty()) return executableFolderOverride();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setExecutableFolder(const QString& folder) { executableFolderOverride() = folder; }

QString PastaConfiguracao(const QString& Arquivo, bool Forcar) {
    const QString pastaExe = executableFolder() + "/";
    // Terminal services are decided by the shared file, whatever a
    // per-user copy says.
    const IniFile compartilhado(fileInFolder(pastaExe, kArquivoZent));
    const QString pastaUsuario = pastaDoUsuario();
    if (compartilhado.readString(kSecaoZent, "TERMINAL_SERVICES", "N").trimmed() != "S" || pastaUsuario.isEmpty())
        return pastaExe;
    const QString local = localPath(pastaUsuario);
    if (Forcar || !QFileInfo::exists(fileInFolder(local, Arquivo))) {
        if (!copiaArquivo(fileInFolder(pastaExe, Arquivo), local, Arquivo)) return pastaExe;
    }
    return QFileInfo::exists(fileInFolder(local, Arquivo)) ? pastaUsuario : pastaExe;
}

IniFile settingsFile() {
    return IniFile(fileInFolder(localPath(PastaConfiguracao(kArquivoZent, false)), kArquivoZent));
}

QString RetornaCaminho(const QString& Codigo) {
    const Chaves k = leChaves(settingsFile());
    const QString codigo = Codigo.toUpper();
    const bool local = k.servidor.isEmpty();
    const Regra* regra = procura(local ? std::span<const Regra>(kLocal) : std::span<const Regra>(kServidor), codigo);
    if (!regra) return local ? pastaCodlibLocal(k) : QString();
    const QString caminho = regra->caminho(k, codigo);
    if (regra->criacao == Criacao::Nenhuma) return caminho;
    if (!local) exigeCompartilhamento(compartilhamento(k, codigo));
    criaPasta(regra->pasta ? regra->pasta(k, codigo) : caminho, regra->criacao);
    return caminho;
}

QString CaminhoLocal(const QString& Codigo, const QString& Arquivo) {
    const QString caminho = RetornaCaminho(Codigo) + Arquivo;
    if (bancoNoServidor(caminho)) return caminho;
    const QString local = localPath(caminho);
    if (local.isEmpty() || local.endsWith('/')) return local;
    const QFileInfo arquivo(local);
    return fileInFolder(arquivo.path(), arquivo.fileName());
}

QString PastaTemporariaUsuario() {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        throw std::runtime_error(
            QString("Não foi possível criar a pasta de trabalho do usuário: %1").arg(pasta).toStdString());
    return pasta;
}

QString LeVariavelAmbiente(const QString& Nome) { return qEnvironmentVariable(Nome.toLocal8Bit().constData()); }

bool PastaExiste(const QString& Pasta) { return QFileInfo(localPath(Pasta)).isDir(); }

QString localPath(const QString& text) {
    QString path = text;
    path.replace('\\', '/');
    if (path.size() >= 2 && path[0].isLetter() && path[1] == ':' && (path.size() == 2 || path[2] == '/'))
        path.remove(0, 2);
    while (path.startsWith("//")) path.remove(0, 1);
    return path;
}

QString fileInFolder(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (!dir.exists(name)) {
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
            if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return dir.filePath(name);
}

}  // namespace vrx
