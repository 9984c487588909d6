"""The CMR captions in every language, read from resources/cmr/CMRLanguages.tsv.

The first line names the language codes; lines whose id starts with "@" hold
the workbook's instruction text and the language names; every other line is
one text id with its text per language."""

import os

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                       '..', '..', 'resources', 'cmr', 'CMRLanguages.tsv'))


class CmrTexts:
    def __init__(self, path=SOURCE):
        with open(path, encoding='utf-8') as source:
            lines = [line.rstrip('\n').split('\t') for line in source if line.strip()]
        self.languages = lines[0][1:]
        self.meta = {}
        self.ids = []
        self.texts = {}
        for fields in lines[1:]:
            if len(fields) != len(lines[0]):
                raise ValueError('%s: line for %s has %d fields' % (path, fields[0], len(fields)))
            if fields[0].startswith('@'):
                self.meta[fields[0][1:]] = fields[1:]
            else:
                self.ids.append(fields[0])
                self.texts[fields[0]] = dict(zip(self.languages, fields[1:]))

    def text(self, ident, language):
        return self.texts[ident][language]

    def lines(self, ident, language):
        """A text whose line breaks are written as a backslash and n."""
        return self.text(ident, language).split('\\n')
