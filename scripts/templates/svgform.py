"""Builds form drawings for the program's SVG reader and writes their bytes.

The files are UTF-8 XML that any SVG tool reads. Texts are UTF-8; attribute
values stay ASCII, every other character written as a numeric character
reference: the program's own reader takes the raw bytes of an attribute
value as Windows-1252, so only references read alike there and everywhere
else. Nothing else may write the template files.
"""

CAPTION = 8.0          # field captions
SUBCAPTION = 6.5       # second-language and small notes
TITLE = 8.5            # block titles
CONTROL_FONT = ('Arial', 12)
LINE = 0.75            # inner rules
FRAME = 1.5            # outer frames
HIGHLIGHT = '#87CEFA'  # frames around the areas a save button stores
PLACEHOLDER_FILL = '#F3F3F3'


def _num(value):
    text = ('%.2f' % value).rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


def _escape(text):
    return (text.replace('&', '&amp;').replace('<', '&lt;')
            .replace('>', '&gt;').replace('"', '&quot;'))


def _attribute(value):
    text = value if isinstance(value, str) else _num(value)
    return _escape(text).encode('ascii', 'xmlcharrefreplace')


class Element:
    def __init__(self, tag, attrs, text='', children=None):
        self.tag = tag
        self.attrs = attrs
        self.text = text
        self.children = children or []

    def to_bytes(self, indent):
        pad = b'  ' * indent
        attrs = b''.join(b' ' + name.encode('ascii') + b'="' +
                         _attribute(value) + b'"'
                         for name, value in self.attrs if value is not None)
        head = pad + b'<' + self.tag.encode('ascii') + attrs
        if not self.text and not self.children:
            return head + b'/>\n'
        # Texts and their spans stay on one line: the reader keeps line
        # breaks inside a text as spaces.
        if self.tag == 'text':
            inner = _escape(self.text).encode('utf-8')
            inner += b''.join(child.to_bytes(0).rstrip(b'\n') for child in self.children)
            return head + b'>' + inner + b'</text>\n'
        if self.tag == 'tspan':
            return head + b'>' + _escape(self.text).encode('utf-8') + b'</tspan>\n'
        body = b''.join(child.to_bytes(indent + 1) for child in self.children)
        return head + b'>\n' + body + pad + b'</' + self.tag.encode('ascii') + b'>\n'


class Drawing:
    """A page in drawing units (96 per inch) collecting elements in paint order."""

    def __init__(self, width, height, title):
        self.width = width
        self.height = height
        self.title = title
        self.root = []
        self.stack = [self.root]

    # -- containers ---------------------------------------------------------
    def group(self, ident=None, **attrs):
        element = Element('g', [('id', ident)] + list(attrs.items()))
        self.stack[-1].append(element)
        return _Scope(self, element)

    def add(self, element):
        self.stack[-1].append(element)
        return element

    # -- shapes -------------------------------------------------------------
    def rect(self, x, y, w, h, ident=None, stroke='#000000', width=LINE, fill='none',
             hidden=False):
        return self.add(Element('rect', [
            ('id', ident), ('x', x), ('y', y), ('width', w), ('height', h), ('fill', fill),
            ('stroke', stroke), ('stroke-width', width),
            ('visibility', 'hidden' if hidden else None)]))

    def hline(self, x1, x2, y, width=LINE, ident=None, hidden=False, dash=None):
        return self.line(x1, y, x2, y, width, ident, hidden, dash)

    def vline(self, x, y1, y2, width=LINE, ident=None, hidden=False):
        return self.line(x, y1, x, y2, width, ident, hidden)

    def line(self, x1, y1, x2, y2, width=LINE, ident=None, hidden=False, dash=None):
        return self.add(Element('line', [
            ('id', ident), ('x1', x1), ('y1', y1), ('x2', x2), ('y2', y2),
            ('stroke', '#000000'), ('stroke-width', width), ('stroke-dasharray', dash),
            ('visibility', 'hidden' if hidden else None)]))

    def polygon(self, points, ident=None, fill='#000000', stroke='none', width=None,
                hidden=False):
        coords = ' '.join('%s,%s' % (_num(x), _num(y)) for x, y in points)
        return self.add(Element('polygon', [
            ('id', ident), ('points', coords), ('fill', fill), ('stroke', stroke),
            ('stroke-width', width), ('visibility', 'hidden' if hidden else None)]))

    def frame(self, x, y, w, h, ident, fill='none'):
        """A highlight frame, shown while the form is edited."""
        return self.rect(x, y, w, h, ident, stroke=HIGHLIGHT, width=2, fill=fill)

    # -- texts --------------------------------------------------------------
    def text(self, x, y, text, size=CAPTION, bold=False, italic=False, anchor='start',
             ident=None, hidden=False, fill='#000000', spans=()):
        """A printed text on its baseline; spans are (text, size, bold, italic)
        runs that follow it on the same line."""
        children = [Element('tspan', _font_attrs(s, b, i), t) for t, s, b, i in spans]
        return self.add(Element('text', [
            ('id', ident), ('x', x), ('y', y), ('fill', fill), ('font-family', 'Arial')]
            + _font_attrs(size, bold, italic) +
            [('text-anchor', anchor), ('vertical-align', 'baseline'),
             ('visibility', 'hidden' if hidden else None)], text, children))

    def lines(self, x, y, texts, size=CAPTION, step=None, bold=False, italic=False,
              ident=None, hidden=False, anchor='start'):
        """Several lines in one text object, one span per line."""
        step = size if step is None else step
        children = [Element('tspan', [('x', x), ('y', y + i * step)], t)
                    for i, t in enumerate(texts)]
        return self.add(Element('text', [
            ('id', ident), ('x', x), ('y', y), ('fill', '#000000'), ('font-family', 'Arial')]
            + _font_attrs(size, bold, italic) +
            [('text-anchor', anchor), ('vertical-align', 'baseline'),
             ('visibility', 'hidden' if hidden else None)], '', children))

    # -- input fields and codes --------------------------------------------
    def control(self, ident, kind, x, y, w, h, values=None):
        family, size = CONTROL_FONT
        return self.add(Element('qv:control', [
            ('id', ident), ('value', kind), ('x', x), ('y', y), ('width', w), ('height', h),
            ('fill', PLACEHOLDER_FILL), ('stroke', HIGHLIGHT), ('stroke-width', 0.5),
            ('font-family', family), ('font-size', size), ('values', values)]))

    def edit(self, ident, x, y, w, h=16, prompt=None):
        values = "TextPrompt='%s'" % prompt if prompt else None
        return self.control(ident, 'TEdit', x, y, w, h, values)

    def memo(self, ident, x, y, w, h):
        return self.control(ident, 'TMemo', x, y, w, h)

    def checkbox(self, ident, x, y, size=13):
        return self.control(ident, 'TCheckBox', x, y, size, size)

    def button(self, ident, caption, x, y, w, h=16):
        return self.control(ident, 'TButton', x, y, w, h, "Text='%s'" % caption)

    def barcode(self, ident, x, y, w, h, value):
        family, size = CONTROL_FONT
        return self.add(Element('qv:ctrlBarCode', [
            ('id', ident), ('x', x), ('y', y), ('width', w), ('height', h), ('type', '4'),
            ('value', value), ('fill', '#000000'), ('font-family', family),
            ('font-size', 8), ('qv:fontColor', '#000000')]))

    def image(self, ident, x, y, w, h):
        return self.add(Element('image', [
            ('id', ident), ('x', x), ('y', y), ('width', w), ('height', h),
            ('xlink:href', 'data:image/png;base64,')]))

    # -- output -------------------------------------------------------------
    def to_bytes(self):
        head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:qv="urn:lastnota:qv" '
                'width="%s" height="%s" viewBox="0 0 %s %s">\n'
                % (_num(self.width), _num(self.height), _num(self.width), _num(self.height)))
        out = head.encode('ascii')
        out += b'  <title>' + _escape(self.title).encode('utf-8') + b'</title>\n'
        out += self.page().to_bytes(1)
        out += b''.join(element.to_bytes(1) for element in self.root)
        return out + b'</svg>\n'

    def page(self):
        return Element('rect', [('x', 0), ('y', 0), ('width', self.width),
                                ('height', self.height), ('fill', '#FFFFFF'),
                                ('stroke', 'none')])

    def write(self, path):
        with open(path, 'wb') as out:
            out.write(self.to_bytes())


def _font_attrs(size, bold, italic):
    return [('font-size', size), ('font-weight', 'bold' if bold else 'normal'),
            ('font-style', 'italic' if italic else 'normal')]


class _Scope:
    def __init__(self, drawing, element):
        self.drawing = drawing
        self.element = element

    def __enter__(self):
        self.drawing.stack.append(self.element.children)
        return self.element

    def __exit__(self, *exc):
        self.drawing.stack.pop()
        return False
