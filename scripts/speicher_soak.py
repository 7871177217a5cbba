#!/usr/bin/env python3
"""Memory soak: the probe build of the program against a device simulator that is pulled off the
line and plugged in again at a fixed pace, with "Einstellungen" > "Speichern" in between.

Writes one CSV line per sample (seconds, replugs, saves, VmRSS, RssAnon, threads) to stdout, the
first once the device is connected, and a summary at the end. With --heaptrack the program runs
under heaptrack, whose file lands in --ausgabe; its RSS then includes heaptrack's own.

Soaks side by side can cross: a simulator pulled off the line frees its pseudo-terminal, another
one plugged in may get the same /dev/pts/N, and the first program, reopening the path its link
named, then reads the other simulator (and the soak stops: "never happened: unplugged").

    scripts/speicher_soak.py --minuten 60 --umstecken 60 --speichern 30 --geraet adapter
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

COM = 7
EINGESCHWUNGEN = 10  # replugs


def ini(geraet):
    text = ("[Anzeige]\r\nAnzeige=3\r\n[Achse 1]\r\nDurchmesser=0\r\n"
            "[Achsenname]\r\n1.=X\r\n2.=Y\r\n3.=Z\r\n")
    for abschnitt, wert in (("Referenzpunktverschiebung", "0"), ("Periodenlänge", "0,001"),
                            ("Nachkommastelle", "3")):
        text += f"[{abschnitt}]\r\n"
        for achse in "XYZ":
            text += f"{abschnitt} {achse}={wert}\r\n"
    text += f"[Schnittstelle]\r\nCOM={COM}\r\n"
    if geraet == "adapter":
        text += "Gerät=Adapter\r\n"
    return text.encode("cp1252")


def kodieren(feld):
    return (feld.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def dekodieren(feld):
    aus, i = [], 0
    while i < len(feld):
        c = feld[i]
        if c == "\\" and i + 1 < len(feld):
            i += 1
            c = {"t": "\t", "n": "\n", "r": "\r"}.get(feld[i], feld[i])
        aus.append(c)
        i += 1
    return "".join(aus)


class Pruefling:
    """The probe's line protocol on the program's standard input and output."""

    def __init__(self, befehl, ordner, anzeige):
        umgebung = dict(os.environ, LC_ALL="de_DE.UTF-8")
        if anzeige:
            umgebung.update(QT_QPA_PLATFORM="xcb", DISPLAY=anzeige)
        else:
            umgebung.update(QT_QPA_PLATFORM="offscreen")
        self.prozess = subprocess.Popen(befehl, cwd=ordner, env=umgebung, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, encoding="utf-8")

    def frage(self, *felder):
        self.prozess.stdin.write("\t".join(kodieren(f) for f in felder) + "\n")
        self.prozess.stdin.flush()
        zeile = self.prozess.stdout.readline()
        while zeile and zeile.split("\t")[0].strip() not in ("ok", "fehler"):
            zeile = self.prozess.stdout.readline()  # heaptrack's own lines
        if not zeile:
            sys.exit("the program ended")
        return [dekodieren(f) for f in zeile.rstrip("\n").split("\t")]

    def tun(self, *felder):
        antwort = self.frage(*felder)
        if antwort[0] != "ok":
            sys.exit(f"{felder}: {antwort}")
        self.frage("abwarten")

    def warte_auf(self, bedingung, was, frist=30.0):
        ende = time.monotonic() + frist
        while time.monotonic() < ende:
            if bedingung():
                return
            time.sleep(0.05)
        sys.exit(f"never happened: {was} (status: {self.status()})")

    def status(self):
        return self.frage("text", "StatusPanel0")[1]

    def verbunden(self):
        # Start-up boxes (a missing sensor library where the USB runtime exists) are confirmed.
        box = self.frage("box")
        if box[1] == "meldung":
            self.tun("antworte", box[-1].split("|")[0])
        return "an COM7 angeschlossen!" in self.status()


def programm_pid(pid, name):
    """The program itself, also when heaptrack started it as its child."""
    for _ in range(100):
        kandidaten = [pid]
        while kandidaten:
            p = kandidaten.pop()
            try:
                with open(f"/proc/{p}/comm") as f:
                    if f.read().strip() == name[:15]:
                        return p
                for t in os.listdir(f"/proc/{p}/task"):
                    with open(f"/proc/{p}/task/{t}/children") as f:
                        kandidaten += [int(k) for k in f.read().split()]
            except OSError:
                pass
        time.sleep(0.1)
    sys.exit("program process not found")


def speicher(pid):
    werte = {}
    with open(f"/proc/{pid}/status") as f:
        for zeile in f:
            schluessel, _, rest = zeile.partition(":")
            if schluessel in ("VmRSS", "RssAnon", "Threads"):
                werte[schluessel] = int(rest.split()[0])
    return werte


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--bin", default="build/bin")
    a.add_argument("--geraet", choices=("adapter", "selvane"), default="adapter")
    a.add_argument("--minuten", type=float, default=15)
    a.add_argument("--umstecken", type=float, default=60, help="seconds between replugs, 0: none")
    a.add_argument("--speichern", type=float, default=30, help="seconds between saves, 0: none")
    a.add_argument("--messen", type=float, default=10, help="seconds between samples")
    a.add_argument("--heaptrack", action="store_true")
    a.add_argument("--anzeige", help="an X display (e.g. Xvfb's) instead of the offscreen platform")
    a.add_argument("--simulator", default="", help="further options of the simulator")
    a.add_argument("--ausgabe", default=".")
    a.add_argument("--hart", action="store_true",
                   help="end by SIGKILL: heaptrack then counts all memory in use as leaked")
    arg = a.parse_args()

    bindir = os.path.abspath(arg.bin)
    name = "velmaro-drehen-pruefling"
    ordner = tempfile.mkdtemp(prefix="speicher_soak_")
    shutil.copy(os.path.join(bindir, name), ordner)
    with open(os.path.join(ordner, "Velmaro_Drehen.ini"), "wb") as f:
        f.write(ini(arg.geraet))
    sim = "adapter-sim" if arg.geraet == "adapter" else "selvane-sim"
    protokoll = open(os.path.join(ordner, "simulator.log"), "w")
    simulator = subprocess.Popen([os.path.join(bindir, sim)] + arg.simulator.split() +
                                 [ordner, str(COM)], stdout=protokoll)
    link = os.path.join(ordner, "dosdevices", f"com{COM}")
    while not os.path.islink(link):
        time.sleep(0.05)

    befehl = [os.path.join(ordner, name)]
    if arg.heaptrack:
        datei = os.path.join(os.path.abspath(arg.ausgabe), f"heaptrack.{arg.geraet}.{os.getpid()}")
        befehl = ["heaptrack", "-o", datei] + befehl
    p = Pruefling(befehl, ordner, arg.anzeige)
    try:
        pid = programm_pid(p.prozess.pid, name)
        messen(arg, simulator, p, pid)
        if arg.hart:
            os.kill(pid, signal.SIGKILL)
        p.prozess.send_signal(signal.SIGTERM)
        p.prozess.wait(timeout=120)
    except SystemExit:
        with open(protokoll.name) as f:
            sys.stderr.write("simulator's last lines:\n" + "".join(f.readlines()[-6:]))
        raise
    finally:
        if p.prozess.poll() is None:
            p.prozess.kill()
        simulator.terminate()
        simulator.wait()
        shutil.rmtree(ordner, ignore_errors=True)


def messen(arg, simulator, p, pid):
    p.warte_auf(p.verbunden, "connected", frist=180)  # slow under heaptrack
    beginn = time.monotonic()
    naechstes_umstecken = beginn + arg.umstecken if arg.umstecken else float("inf")
    naechstes_speichern = beginn + arg.speichern if arg.speichern else float("inf")
    naechste_messung = beginn
    umgesteckt = gespeichert = 0
    proben = []
    print("sekunden,umgesteckt,gespeichert,rss_kb,anon_kb,threads", flush=True)
    while True:
        jetzt = time.monotonic()
        if jetzt >= naechste_messung:
            m = speicher(pid)
            proben.append((jetzt - beginn, m["VmRSS"], m["RssAnon"], umgesteckt))
            print(f"{jetzt - beginn:.0f},{umgesteckt},{gespeichert},{m['VmRSS']},{m['RssAnon']},"
                  f"{m['Threads']}", flush=True)
            naechste_messung += arg.messen
        if jetzt - beginn >= arg.minuten * 60:
            break
        if jetzt >= naechstes_umstecken:
            simulator.send_signal(signal.SIGUSR1)
            p.warte_auf(lambda: "getrennt" in p.status() or "Keine Daten" in p.status(),
                        "unplugged")
            time.sleep(2)
            simulator.send_signal(signal.SIGUSR1)
            p.warte_auf(p.verbunden, "plugged in again")
            umgesteckt += 1
            naechstes_umstecken += arg.umstecken
        if jetzt >= naechstes_speichern:
            p.tun("menue", "Speichern1")
            gespeichert += 1
            naechstes_speichern += arg.speichern
        time.sleep(0.2)
    print(f"# {arg.geraet}, {proben[-1][0] / 60:.1f} min, {umgesteckt} replugs, {gespeichert} "
          f"saves: {zusammenfassung(proben)}", flush=True)
    # Caches that fill with what the first replugs show settle; what still grows after that is
    # what a long run keeps.
    spaeter = [probe for probe in proben if probe[3] >= EINGESCHWUNGEN]
    if len(spaeter) > 1:
        print(f"# from replug {EINGESCHWUNGEN} on: {zusammenfassung(spaeter)}", flush=True)


def zusammenfassung(proben):
    erste, letzte = proben[0], proben[-1]
    minuten = (letzte[0] - erste[0]) / 60 or 1
    return (f"RSS {erste[1]} -> {letzte[1]} kB ({(letzte[1] - erste[1]) / minuten:+.1f} kB/min), "
            f"anonymous {erste[2]} -> {letzte[2]} kB")


if __name__ == "__main__":
    main()
