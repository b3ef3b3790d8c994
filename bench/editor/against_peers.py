#!/usr/bin/env python3
"""The notepad beside two common plain-text editors, featherpad (Qt) and
mousepad (GTK), on large texts, as a user meets them: each program whole,
started alone, opening its text through its own open dialog and taking keys
sent to its window (XTest, through xdotool). The notepad reads the text in
GBK, the peers the same text in UTF-8, which they read as it is.

Measured from outside the programs: CPU time from /proc/PID/stat; idle as a
second in which no 20 ms slice used a tenth of its time; the main thread's
stretches of work from /proc/PID/task/PID/schedstat; resident and peak memory
from /proc/PID/status, the peak reset by writing 5 to /proc/PID/clear_refs;
when a change first shows, from the screen. A peer that is not installed is
left out; the peers are never the project's dependencies.

The programs take turns in every round, in an order that rotates from round
to round; each case prints the median over the rounds, the best peer's and
their ratio (goal: at most 1.0, memory at most 1.1).

Usage: against_peers.py BUILD_DIR [--rounds N] [--sessions NAME ...]
Needs xdotool and an X display with a window manager; without $DISPLAY it
starts Xvfb, with icewm when that is installed, on :97.
"""
import argparse
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TICK = os.sysconf('SC_CLK_TCK')
KEYS = 200
KEY_DELAY_MS = 25
SEARCHED_WORD = 'zebra'

# ---------------------------------------------------------------- the texts

POEM = '春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。'


def write_texts(folder):
    """The texts of the cases, each as GBK for the notepad and as UTF-8 for
    the peers: name -> (gbk path, utf-8 path)."""
    def lines_of(megabytes, line, last=''):
        count = (megabytes << 20) // len(line.encode('gbk')) + 1
        return line * count + last

    texts = {
        # A word that stands only at the end, for find.
        'ten': lines_of(10, POEM + '\r\n', SEARCHED_WORD + '\r\n'),
        'fifty': lines_of(50, POEM + '\r\n'),
        'one line': lines_of(10, POEM),
        'short lines': '春眠不觉晓\r\n' * 200000,
    }
    paths = {}
    for name, text in texts.items():
        stem = os.path.join(folder, name.replace(' ', '-'))
        for suffix, encoding in (('.txt', 'gbk'), ('-utf8.txt', 'utf-8')):
            with open(stem + suffix, 'wb') as out:
                out.write(text.encode(encoding))
        paths[name] = (stem + '.txt', stem + '-utf8.txt')
    return paths


# ----------------------------------------------------------- the X display

class Screen:
    """Pixels of a part of the screen, read through Xlib."""

    class XImage(ctypes.Structure):
        _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                    ('format', ctypes.c_int), ('data', ctypes.c_void_p), ('byte_order', ctypes.c_int),
                    ('bitmap_unit', ctypes.c_int), ('bitmap_bit_order', ctypes.c_int),
                    ('bitmap_pad', ctypes.c_int), ('depth', ctypes.c_int), ('bytes_per_line', ctypes.c_int),
                    ('bits_per_pixel', ctypes.c_int)]

    def __init__(self):
        self.x11 = ctypes.CDLL('libX11.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(Screen.XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit('cannot open the X display')
        self.root = self.x11.XDefaultRootWindow(self.display)

    def rows(self, x, y, width, height):
        """The rows of pixels of a rectangle, each as bytes."""
        z_pixmap = 2
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height, ctypes.c_ulong(-1).value, z_pixmap)
        if not image:
            return []
        line = image.contents.bytes_per_line
        data = ctypes.string_at(image.contents.data, line * height)
        self.x11.XFree(image.contents.data)
        self.x11.XFree(image)
        return [data[i * line:(i + 1) * line] for i in range(height)]


def changed_span(old, new):
    """How many bytes apart the first and the last bytes that differ are."""
    if old == new:
        return 0
    low, high = 0, min(len(old), len(new))
    while low < high:
        middle = (low + high + 1) // 2
        if old[:middle] == new[:middle]:
            low = middle
        else:
            high = middle - 1
    first = low
    low, high = 0, min(len(old), len(new)) - first
    while low < high:
        middle = (low + high + 1) // 2
        if old[len(old) - middle:] == new[len(new) - middle:]:
            low = middle
        else:
            high = middle - 1
    return len(old) - low - first


def changed_rows(before, after, wider_than_pixels=40):
    """The rows of pixels changed over more than a few pixels: a blinking
    caret or a moving scroll bar changes none of them, text scrolled into
    view a whole line of them."""
    return sum(1 for old, new in zip(before, after) if changed_span(old, new) > 4 * wider_than_pixels)


def xdotool(*args):
    return subprocess.run(['xdotool', *args], check=False, capture_output=True, text=True).stdout


def start_display():
    """An X display of our own when none is given; the processes to end."""
    if os.environ.get('DISPLAY'):
        return []
    os.environ['DISPLAY'] = os.environ.get('BENCH_DISPLAY', ':97')
    started = [subprocess.Popen(['Xvfb', os.environ['DISPLAY'], '-screen', '0', '1280x1024x24'],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    time.sleep(1)
    if shutil.which('icewm'):
        started.append(subprocess.Popen(['icewm'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
    return started


# ------------------------------------------------------ watching a process

class Watch:
    """Samples a process every few milliseconds: the CPU time of all its
    threads and the time its main thread ran or waited to run."""

    PERIOD = 0.005

    def __init__(self, pid):
        self.pid = pid
        self.samples = []  # (wall, process cpu ns, main thread busy ns)
        self.running = True
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        task = f'/proc/{self.pid}/task'
        while self.running:
            try:
                cpu = main = 0
                for tid in os.listdir(task):
                    try:
                        with open(f'{task}/{tid}/schedstat') as stat:
                            ran = stat.read().split()
                    except OSError:
                        continue
                    cpu += int(ran[0])
                    if tid == str(self.pid):
                        main = int(ran[0]) + int(ran[1])
                self.samples.append((time.monotonic(), cpu, main))
            except OSError:
                return
            time.sleep(self.PERIOD)

    def stop(self):
        self.running = False
        self.thread.join()

    def cpu_seconds(self):
        """All CPU time the process has used, exited threads included."""
        with open(f'/proc/{self.pid}/stat') as stat:
            fields = stat.read().rsplit(')', 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK

    def idle_after(self, since, timeout, quiet=1.0):
        """Seconds from `since` to the end of the last busy moment, once the
        process has been quiet for `quiet` seconds; None on timeout. Busy is
        half the time of 40 ms or more spent working: a blinking caret's
        repaint is not, and work a user waits for is."""
        window, busy_share = 0.04, 0.5
        while True:
            now = time.monotonic()
            samples = [s for s in self.samples if s[0] >= since - window]
            last_busy = since
            start = 0
            for i in range(1, len(samples)):
                while samples[i][0] - samples[start + 1][0] >= window and start < i - 1:
                    start += 1
                span = samples[i][0] - samples[start][0]
                if span >= window and (samples[i][1] - samples[start][1]) * 1e-9 > busy_share * span:
                    last_busy = max(last_busy, samples[i][0])
            if now - last_busy >= quiet:
                return last_busy - since
            if now - since > timeout:
                return None
            time.sleep(0.05)

    def stalls(self, since, until, longer_than=0.1):
        """The main thread's stretches of uninterrupted work between two
        times longer than the limit: their count and the longest, seconds."""
        stretches, current = [], 0.0
        samples = [s for s in self.samples if since <= s[0] <= until]
        for before, after in zip(samples, samples[1:]):
            span = after[0] - before[0]
            if span > 0 and (after[2] - before[2]) * 1e-9 >= 0.75 * span:
                current += span
            else:
                stretches.append(current)
                current = 0.0
        stretches.append(current)
        long_ones = [s for s in stretches if s > longer_than]
        return len(long_ones), max(stretches)

    def status_mib(self, field):
        with open(f'/proc/{self.pid}/status') as status:
            for line in status:
                if line.startswith(field + ':'):
                    return int(line.split()[1]) / 1024
        return float('nan')

    def reset_peak(self):
        with open(f'/proc/{self.pid}/clear_refs', 'w') as refs:
            refs.write('5')


# ------------------------------------------------------------- the programs

class Program:
    """One of the editors, started alone with a home of its own."""

    def __init__(self, name, command, cwd, home, file_index):
        self.name, self.command, self.cwd, self.home = name, command, cwd, home
        self.file_index = file_index  # 0: reads GBK, 1: reads UTF-8
        self.process = None
        self.watch = None
        self.window = None
        self.start_up = []  # seconds from launch until idle, empty

    def start(self, path=None, timeout=20):
        """Starts the program, with a file when given one; gives the time it
        was launched, once its window shows."""
        self.stop()
        shutil.rmtree(self.home, ignore_errors=True)
        os.makedirs(self.home)
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, '.config'),
                   XDG_DATA_HOME=os.path.join(self.home, '.local/share'),
                   XDG_STATE_HOME=os.path.join(self.home, '.local/state'),
                   XDG_CACHE_HOME=os.path.join(self.home, '.cache'),
                   QT_ACCESSIBILITY='0', NO_AT_BRIDGE='1')
        env.pop('QT_LINUX_ACCESSIBILITY_ALWAYS_ON', None)
        launched = time.monotonic()
        self.process = subprocess.Popen(self.command + ([path] if path else []), cwd=self.cwd, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        self.watch = Watch(self.process.pid)
        self.window = self.wait_for_window(set(), timeout)
        if not self.window:
            raise RuntimeError(f'{self.name} showed no window')
        self.focus()
        return launched

    def start_empty(self):
        launched = self.start()
        self.start_up.append(self.watch.idle_after(launched, 30))

    def stop(self):
        if self.watch:
            self.watch.stop()
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(3)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.process = self.watch = self.window = None

    def windows(self):
        return set(xdotool('search', '--onlyvisible', '--pid', str(self.process.pid)).split())

    def wait_for_window(self, known, timeout):
        """A visible window of the program that is not among the known ones."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            new = self.windows() - known
            if new:
                return max(new, key=lambda w: self.geometry(w)[2] * self.geometry(w)[3])
            time.sleep(0.05)
        return None

    def geometry(self, window=None):
        shell = xdotool('getwindowgeometry', '--shell', window or self.window)
        values = dict(line.split('=') for line in shell.split() if '=' in line)
        return tuple(int(values.get(key, 0)) for key in ('X', 'Y', 'WIDTH', 'HEIGHT'))

    def focus(self):
        xdotool('windowactivate', '--sync', self.window)
        xdotool('windowfocus', '--sync', self.window)

    def keys(self, *names, delay_ms=KEY_DELAY_MS):
        xdotool('key', '--delay', str(delay_ms), *names)

    def type(self, text):
        xdotool('type', '--delay', '20', text)

    def open(self, path, timeout):
        """Opens a file and waits until the program is idle; gives the time
        that took, None when it was not idle within the timeout, and the
        time the opening began. The peak memory is the opening's from then."""
        raise NotImplementedError

    def find(self, word):
        """Searches for a word from the top; gives the time the search began:
        the first key of the word."""
        self.keys('ctrl+f')
        self.watch.idle_after(time.monotonic(), 10, quiet=0.3)
        began = time.monotonic()
        self.type(word)
        self.keys('Return')
        return began


class Notepad(Program):
    """Opens through its open dialog, as it has no command line; its find
    window is a window of its own."""

    def in_dialog(self, key, then):
        """Opens a dialog with a key, waits until it is ready, and runs `then`
        in it."""
        known = self.windows()
        self.keys(key)
        if not self.wait_for_window(known, 10):
            raise RuntimeError(f'{self.name}: no dialog came for {key}')
        self.watch.idle_after(time.monotonic(), 10, quiet=0.3)
        then()

    def open(self, path, timeout):
        if not self.process:
            self.start_empty()
        self.watch.reset_peak()

        def choose():
            self.type(path)
            time.sleep(0.2)
            self.keys('Return')
        self.in_dialog('ctrl+o', choose)
        sent = time.monotonic()
        return self.watch.idle_after(sent, timeout), sent

    def find(self, word):
        began = []

        def search():
            began.append(time.monotonic())
            self.type(word)
            self.keys('Return')
        self.in_dialog('ctrl+f', search)
        return began[0]


class Peer(Program):
    """Opens the file it is started with: the time an empty start takes is
    left out. Its search bar is part of its window."""

    def open(self, path, timeout):
        if not self.start_up:
            self.start_empty()
        launched = self.start(path, timeout)
        idle = self.watch.idle_after(launched, timeout)
        if idle is not None:
            idle = max(idle - statistics.median(self.start_up), 0.0)
        return idle, launched


def programs(build, work):
    found = [Notepad('notepad', [os.path.join(build, 'bin', 'voicenote')], os.path.join(build, 'bin'),
                     os.path.join(work, 'home-notepad'), 0)]
    if shutil.which('featherpad'):
        found.append(Peer('featherpad', ['featherpad', '--standalone'], work,
                                os.path.join(work, 'home-featherpad'), 1))
    else:
        print('featherpad absent: not measured')
    if shutil.which('mousepad'):
        found.append(Peer('mousepad', ['mousepad', '--disable-server'], work,
                              os.path.join(work, 'home-mousepad'), 1))
    else:
        print('mousepad absent: not measured')
    return found


# ---------------------------------------------------------------- the cases

def copy_for(program, texts, name, work):
    """A fresh copy of a text for one program, which it may save over."""
    source = texts[name][program.file_index]
    target = os.path.join(work, f'{program.name}-{os.path.basename(source)}')
    shutil.copyfile(source, target)
    return target


def open_until_idle(program, path, results, key, timeout=60):
    idle, began = program.open(path, timeout)
    results[key] = idle if idle is not None else float('inf')
    return began


def type_keys(program, results, key, lag_key=None):
    """200 keys, one every 25 ms: the CPU per key until idle and the time
    from the last key until idle."""
    before = program.watch.cpu_seconds()
    began = time.monotonic()
    program.keys(*(['x'] * KEYS))
    last = time.monotonic()
    idle = program.watch.idle_after(last, 60)
    results[key] = (program.watch.cpu_seconds() - before) * 1e3 / KEYS
    if lag_key:
        results[lag_key] = idle if idle is not None else float('inf')
    return began


def cpu_until_idle(program, action, results, key, per=1):
    """The CPU an action costs until the program is idle again, in ms; the
    action gives the time its work began, or nothing for the time it ended."""
    before = program.watch.cpu_seconds()
    began = action()
    program.watch.idle_after(began or time.monotonic(), 60)
    results[key] = (program.watch.cpu_seconds() - before) * 1e3 / per


def settle(program):
    program.watch.idle_after(time.monotonic(), 30, quiet=0.5)


def open_and_type_at_top(program, texts, work, results, text, label):
    """Opens a text and types 200 keys at its top; gives when the opening
    began."""
    began = open_until_idle(program, copy_for(program, texts, text, work), results, f'{label}: open until idle, s')
    results[f'{label}: peak while opening, MiB'] = program.watch.status_mib('VmHWM')
    results[f'{label}: resident after open, MiB'] = program.watch.status_mib('VmRSS')
    program.keys('ctrl+Home')
    settle(program)
    type_keys(program, results, f'{label}, 200 keys at the top: CPU per key, ms',
              f'{label}, 200 keys at the top: lag after the last, s')
    results[f'{label}: resident after typing, MiB'] = program.watch.status_mib('VmRSS')
    return began


def record_stalls(program, results, label, began):
    count, longest = program.watch.stalls(began, time.monotonic())
    results[f'{label}: main-thread stalls > 100 ms'] = count
    results[f'{label}: longest main-thread stall, ms'] = longest * 1e3


def session_ten(program, texts, work, results):
    """Empty, then 10 MB of short lines: typing at the top and the end,
    paging, find, save and select all + Delete."""
    program.start_empty()
    results['empty: resident MiB'] = program.watch.status_mib('VmRSS')
    began = open_and_type_at_top(program, texts, work, results, 'ten', '10 MB')
    program.keys('ctrl+Home')
    settle(program)
    cpu_until_idle(program, lambda: program.keys(*(['Next'] * KEYS)), results,
                   '10 MB, Page Down x200: CPU per key, ms', per=KEYS)
    program.keys('ctrl+End')
    settle(program)
    type_keys(program, results, '10 MB, 200 keys at the end: CPU per key, ms')
    program.keys('ctrl+Home')
    settle(program)
    cpu_until_idle(program, lambda: program.find(SEARCHED_WORD), results,
                   '10 MB, find a word at the end: CPU, ms')
    settle(program)
    program.watch.reset_peak()
    cpu_until_idle(program, lambda: program.keys('ctrl+s'), results,
                   '10 MB, save: CPU, ms')
    results['10 MB, save: peak MiB'] = program.watch.status_mib('VmHWM')
    program.focus()
    settle(program)
    cpu_until_idle(program, lambda: program.keys('ctrl+a', 'Delete'), results,
                   '10 MB, select all + Delete: CPU, ms')
    record_stalls(program, results, '10 MB', began)


def session_fifty(program, texts, work, results):
    """50 MB of short lines: typing at the top."""
    began = open_and_type_at_top(program, texts, work, results, 'fifty', '50 MB')
    record_stalls(program, results, '50 MB', began)


def session_one_line(program, texts, work, results, screen):
    """10 MB in one single line: open, then Ctrl+End."""
    began = open_until_idle(program, copy_for(program, texts, 'one line', work), results,
                            'one line: open until idle, s', timeout=90)
    x, y, width, height = program.geometry()
    before = screen.rows(x, y, width, height)
    sent = time.monotonic()
    program.keys('ctrl+End')
    shown = float('inf')
    while time.monotonic() - sent < 90:
        if changed_rows(before, screen.rows(x, y, width, height)) >= 5:
            shown = time.monotonic() - sent
            break
    results['one line: Ctrl+End shown, ms'] = shown * 1e3
    idle = program.watch.idle_after(sent, 90)
    results['one line: Ctrl+End until idle, s'] = idle if idle is not None else float('inf')
    record_stalls(program, results, 'one line', began)


def session_short_lines(program, texts, work, results):
    """200,000 short lines: typing at the top, and saving."""
    open_until_idle(program, copy_for(program, texts, 'short lines', work), results,
                    '200k lines: open until idle, s')
    program.keys('ctrl+Home')
    settle(program)
    type_keys(program, results, '200k lines, 200 keys at the top: CPU per key, ms')
    settle(program)
    program.watch.reset_peak()
    cpu_until_idle(program, lambda: program.keys('ctrl+s'), results,
                   '200k lines, save: CPU, ms')
    results['200k lines, save: peak MiB'] = program.watch.status_mib('VmHWM')


SESSIONS = {
    'ten': session_ten,
    'fifty': session_fifty,
    'one-line': session_one_line,
    'short-lines': session_short_lines,
}
# featherpad opens a file with a line of megabytes read-only ("Uneditable
# file(s)!"): it is not set beside the others there.
NOT_COMPARED = {('featherpad', 'one-line')}


# ------------------------------------------------------------------ report

def report(measured, names):
    """measured: program -> case -> list of values over the rounds."""
    cases = []
    for per_case in measured.values():
        cases += [case for case in per_case if case not in cases]
    print()
    print(f'{"case":62} {"notepad":>10} {"best peer":>22} {"ratio":>7}')
    for case in cases:
        def median(program):
            values = measured.get(program, {}).get(case)
            return statistics.median(values) if values else None
        own = median('notepad')
        peers = [(median(peer), peer) for peer in names if peer != 'notepad' and median(peer) is not None]
        best = min(peers) if peers else None
        ratio = ''
        if own is not None and best and best[0] not in (0, float('inf')):
            ratio = f'{own / best[0]:.2f}'

        def shown(value):
            return 'never' if value == float('inf') else f'{value:.3g}'
        own_text = '-' if own is None else shown(own)
        best_text = '-' if not best else f'{best[1]} {shown(best[0])}'
        print(f'{case:62} {own_text:>10} {best_text:>22} {ratio:>7}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--sessions', nargs='*', default=list(SESSIONS), choices=list(SESSIONS))
    parser.add_argument('--programs', nargs='*')
    args = parser.parse_args()
    if not shutil.which('xdotool'):
        sys.exit('xdotool is needed to send the keys')
    build = os.path.abspath(args.build)
    display = start_display()
    work = tempfile.mkdtemp(prefix='against-peers-')
    try:
        texts = write_texts(work)
        screen = Screen()
        editors = [p for p in programs(build, work) if not args.programs or p.name in args.programs]
        measured = {p.name: {} for p in editors}
        for round_number in range(args.rounds):
            turn = editors[round_number % len(editors):] + editors[:round_number % len(editors)]
            for session in args.sessions:
                for program in turn:
                    if (program.name, session) in NOT_COMPARED:
                        continue
                    results = {}
                    try:
                        if session == 'one-line':
                            session_one_line(program, texts, work, results, screen)
                        else:
                            SESSIONS[session](program, texts, work, results)
                    except (RuntimeError, OSError) as error:
                        print(f'{program.name}, {session}: {error}', file=sys.stderr)
                    finally:
                        program.stop()
                    for case, value in results.items():
                        measured[program.name].setdefault(case, []).append(value)
                    print(f'round {round_number + 1}, {session}, {program.name}: '
                          + ', '.join(f'{k} {v:.3g}' for k, v in results.items()), flush=True)
        report(measured, [p.name for p in editors])
        for program, session in sorted(NOT_COMPARED):
            print(f'{program} not set beside the others in {session}: it opens that text read-only')
    finally:
        shutil.rmtree(work, ignore_errors=True)
        for process in display:
            process.terminate()


if __name__ == '__main__':
    main()
