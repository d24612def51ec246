/* Times a program from its start to the moment the X server shows a given
 * strip of pixels anywhere on the screen, and reads its resident memory once
 * that has settled. The X DAMAGE extension reports every change to the
 * screen's contents as it happens; after each batch of reports the changed
 * part of the screen is read back and searched for the strip. Nothing polls.
 *
 *   frontend_first_paint_timer STRIP.rgb SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]
 *
 * STRIP.rgb holds one row of pixels as raw 8-bit RGB. Prints one line,
 * "first_paint_ms=<ms> rss_kb=<kB>", the memory read SETTLE_MS after the
 * paint; then stops the program. Exits 2 when the strip is not shown within
 * TIMEOUT_MS or the program ends first. Needs a screen of 24-bit TrueColor. */

#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static unsigned char* ReadStrip(const char* path, int* length)
{
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return NULL;
    unsigned char* data = malloc(4096 * 3);
    size_t bytes = fread(data, 1, 4096 * 3, file);
    fclose(file);
    *length = (int)(bytes / 3);
    return data;
}

static long ResidentKb(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* file = fopen(path, "r");
    if (file == NULL)
        return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, file) != NULL)
        if (strncmp(line, "VmRSS:", 6) == 0)
            kb = atol(line + 6);
    fclose(file);
    return kb;
}

static int MaskShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

/* Whether the strip appears in the area of the root window read back. */
static int AreaShowsStrip(Display* display, Window root, XRectangle area,
                          const unsigned char* strip, int length)
{
    if (area.width < length)
        return 0;
    XImage* image =
        XGetImage(display, root, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    if (image == NULL)
        return 0;
    int const rs = MaskShift(image->red_mask);
    int const gs = MaskShift(image->green_mask);
    int const bs = MaskShift(image->blue_mask);
    int found = 0;
    for (int y = 0; y < image->height && !found; ++y) {
        const unsigned char* row = (const unsigned char*)image->data + y * image->bytes_per_line;
        for (int x = 0; x + length <= image->width && !found; ++x) {
            int i = 0;
            for (; i < length; ++i) {
                unsigned long p;
                if (image->bits_per_pixel == 32)
                    p = ((const unsigned int*)row)[x + i];
                else
                    p = XGetPixel(image, x + i, y);
                if ((unsigned char)((p & image->red_mask) >> rs) != strip[3 * i]
                    || (unsigned char)((p & image->green_mask) >> gs) != strip[3 * i + 1]
                    || (unsigned char)((p & image->blue_mask) >> bs) != strip[3 * i + 2])
                    break;
            }
            found = i == length;
        }
    }
    XDestroyImage(image);
    return found;
}

static void Grow(XRectangle* box, int* empty, XRectangle r)
{
    if (*empty) {
        *box = r;
        *empty = 0;
        return;
    }
    int const left = r.x < box->x ? r.x : box->x;
    int const top = r.y < box->y ? r.y : box->y;
    int const right = r.x + r.width > box->x + box->width ? r.x + r.width : box->x + box->width;
    int const bottom =
        r.y + r.height > box->y + box->height ? r.y + r.height : box->y + box->height;
    box->x = (short)left;
    box->y = (short)top;
    box->width = (unsigned short)(right - left);
    box->height = (unsigned short)(bottom - top);
}

static void Stop(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, NULL, WNOHANG) == child)
            return;
        usleep(20000);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: %s STRIP.rgb SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]\n", argv[0]);
        return 1;
    }
    int length = 0;
    unsigned char* strip = ReadStrip(argv[1], &length);
    if (strip == NULL || length == 0) {
        fprintf(stderr, "cannot read the strip %s\n", argv[1]);
        return 1;
    }
    int const settleMs = atoi(argv[2]);
    int const timeoutMs = atoi(argv[3]);

    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "no X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    Window const root = DefaultRootWindow(display);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    double const start = NowMs();
    pid_t const child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[4], argv + 4);
        _exit(127);
    }

    XRectangle changed = {0, 0, 0, 0};
    int empty = 1;
    double paintedAt = -1;
    int ended = 0;
    struct pollfd x = {ConnectionNumber(display), POLLIN, 0};
    while (paintedAt < 0) {
        double const left = start + timeoutMs - NowMs();
        if (left <= 0)
            break;
        if (waitpid(child, NULL, WNOHANG) == child) {
            ended = 1;
            break;
        }
        if (XPending(display) == 0 && poll(&x, 1, left < 50 ? (int)left + 1 : 50) <= 0)
            continue;
        double const arrived = NowMs();
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify)
                Grow(&changed, &empty, ((XDamageNotifyEvent*)&event)->area);
        }
        if (!empty && AreaShowsStrip(display, root, changed, strip, length))
            paintedAt = arrived;
    }

    int status = 0;
    if (paintedAt < 0) {
        fprintf(stderr, "the strip was not painted within %d ms\n", timeoutMs);
        status = 2;
    } else {
        usleep((useconds_t)settleMs * 1000);
        printf("first_paint_ms=%.1f rss_kb=%ld\n", paintedAt - start, ResidentKb(child));
    }
    if (!ended)
        Stop(child);
    XCloseDisplay(display);
    free(strip);
    return status;
}
