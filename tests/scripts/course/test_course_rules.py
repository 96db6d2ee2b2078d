"""The course rules of scripts/course, each shown failing on a small planted fault; the shipped
course itself is held to them by the course_tables_current test (build_tables.py --check)."""
import copy
import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'scripts', 'course'))

import build_tables  # noqa: E402
import course_rules  # noqa: E402
import form_box  # noqa: E402

T6 = ['가', 'a', 'а', '甲', 'a', 'a']
GOOD_FORM = [('C', '먹다 → 먹[습니다]'), ('V', '가다 → [갑니다]'), ('Q', '먹[습니까]?'), ('SOUND', '［먹씀니다］')]


def line(who, kor):
    return (who, [kor] + T6[1:], [])


def chapter(**changes):
    """A chapter of one grammar point and a full dialogue tree whose mistake endings say, in one
    sentence, what went wrong."""
    tree = {'-': [line('n', '안녕하세요.'), line('n', '뭘 할까요?')]}
    for n in (1, 2):
        for i in range(2 ** n):
            tree[format(i, '0%db' % n)] = [line('p', '네.'), line('n', '좋아요.'), line('n', '그다음은요?')]
    for i in range(8):
        tree[format(i, '03b')] = [line('p', '네.'), line('n', '그건 손님께 하는 말이 아니에요.')]
    c = {'category': 9, 'chapter': 1, 'words': [], 'quiz': [], 'dialogue': tree,
         'grammar': [dict(word='-(스)ㅂ니다', star=3, meaning=T6, ex1=T6, ex2=T6, form=list(GOOD_FORM))],
         'endings': {format(i, '03b'): ('good' if i < 4 else 'mistake') for i in range(8)}}
    c.update(changes)
    return c


def grammar_with(form):
    c = chapter()
    c['grammar'][0]['form'] = form
    return c


class FormBoxes(unittest.TestCase):
    def test_a_complete_box_passes(self):
        self.assertEqual(course_rules.form_boxes([chapter()], {}), [])

    def test_each_missing_part_is_named(self):
        cases = [
            ('no box at all', None, 'has no form box'),
            ('no row on how it attaches', [('Q', '먹습니까?')], 'no row says how the ending attaches'),
            ('a consonant row without its vowel row', [('C', '먹다 → 먹어요'), ('Q', None)], 'a C row needs its V row'),
            ('no word on the question form', [('C', '먹어요'), ('V', '가요')], 'no question row'),
            ('a form that sounds otherwise, no pronunciation',
             [('C', '먹다 → 먹[습니다]'), ('V', '가다 → [갑니다]'), ('Q', None)], 'add a SOUND row'),
            ('a pronunciation in the brackets the screen colours', GOOD_FORM[:3] + [('SOUND', '[먹씀니다]')],
             'full-width brackets'),
            ('a row too wide for the column', [('C', '먹다 → 먹습니다, 읽다 → 읽습니다'), ('V', '가다 → 갑니다')] + GOOD_FORM[2:],
             'too wide'),
            ('a label the box does not know', [('X', '먹어요')], 'unknown label'),
        ]
        for what, form, fragment in cases:
            with self.subTest(what):
                found = course_rules.form_boxes([grammar_with(form)], {})
                self.assertTrue(any(fragment in p for p in found), found)

    def test_nasalisation_is_what_asks_for_a_pronunciation(self):
        self.assertTrue(form_box.nasalises('합니다'))
        self.assertTrue(form_box.nasalises('먹[는]데요'))
        self.assertFalse(form_box.nasalises('먹어요'))
        self.assertFalse(form_box.nasalises('가다 → 가요'))  # across words and arrows nothing assimilates

    def test_the_box_is_written_under_the_korean_and_keyed_in_every_translation(self):
        g = chapter()['grammar'][0]
        korean = build_tables.grammar_meaning(g, 0)
        self.assertIn(form_box.GREY + '받침 ○' + form_box.END + ' 먹다 → 먹[습니다]', korean)
        self.assertIn('［먹씀니다］', korean)
        for lang in range(1, 6):
            key = build_tables.grammar_meaning(g, lang)
            for label in ('C', 'V', 'Q', 'SOUND'):
                self.assertIn(form_box.LABELS[label][lang], key)

    def test_a_grammar_row_of_the_tables_without_a_box_is_found(self):
        tables = {'Grammar_RUS': {'dataArray': [
            {'category': 2, 'chapter': 5, 'word': '-아/어요', 'meaning': '해요체', 'tranlationmeaning': 'вежливо'}]}}
        found = course_rules.form_boxes([], tables)
        self.assertEqual(len(found), 2, found)
        self.assertIn('Grammar_RUS row 1 (2_5 -아/어요)', found[0])


class Terms(unittest.TestCase):
    ENTRIES = [
        {'lang': 'kor', 'wrong': '단원', 'right': '챕터'},
        {'lang': 'usa', 'wrong': 'colour', 'prefix': True, 'right': 'color'},
        {'lang': 'usa', 'wrong': 'trousers', 'right': 'pants'},
        {'lang': 'rus', 'wrong': 'команда', 'right': 'отдел'},
        {'lang': 'chn', 'wrong': '长辈', 'right': '上级'},
        {'lang': 'idn', 'regex': r'\b\w+mu\b', 'allow': ['bertemu'], 'right': 'Anda'},
    ]

    def found(self, tables):
        return course_rules.terms(tables, self.ENTRIES)

    def test_each_languages_wrong_variants_are_found_in_that_languages_texts(self):
        tables = {
            'GUIText': {'dataArray': [{'key': 'n_x', 'kor': '이 단원에는', 'usa': 'Colours', 'rus': 'Наша команда',
                                       'chn': '对长辈', 'idn': 'Skor terbaikmu', 'vnm': 'colour'}]},
            'Word_USA': {'dataArray': [{'word': '바지', 'tranlation': 'trousers'}]},
        }
        found = self.found(tables)
        self.assertEqual(len(found), 6, found)  # not the vnm "colour": the English list is for English
        self.assertTrue(any('GUIText row 1, column kor: "단원"' in p for p in found))
        self.assertTrue(any('column usa: "Colour"' in p and 'write "color"' in p for p in found))
        self.assertTrue(any('Word_USA row 1, column tranlation: "trousers"' in p for p in found))
        self.assertTrue(any('"terbaikmu"' in p for p in found))

    def test_a_variant_inside_another_word_or_on_the_allow_list_is_no_fault(self):
        tables = {'Scenario': {'dataArray': [{'npctranslationrus': 'Командировка', 'npctranslationusa': 'watercolour',
                                              'npctranslationidn': 'Senang bertemu'}]}}
        self.assertEqual(self.found(tables), [])

    def test_the_term_file_reads_as_the_rule_expects(self):
        for e in course_rules.load_terms():
            course_rules.term_pattern(e)
            self.assertIn(e['lang'], ('kor', 'usa', 'rus', 'chn', 'idn', 'vnm'))
            self.assertTrue(e.get('right'))


class Endings(unittest.TestCase):
    def test_a_chapter_whose_mistakes_are_explained_briefly_passes(self):
        self.assertEqual(course_rules.endings([chapter()]), [])

    def test_each_fault_of_the_endings_is_named(self):
        lecture = chapter()
        lecture['dialogue']['101'][1] = line('n', '그건 아니에요. 손님께는 존댓말을 써요. 그리고 먼저 인사해요.')
        unexplained = chapter()
        unexplained['dialogue']['110'] = [line('p', '네.')]
        learner_last = chapter()
        learner_last['dialogue']['111'] = [line('p', '네.'), line('p', '아니요.')]
        cases = [
            ('the endings not named', chapter(endings=None), 'must name each of the eight endings'),
            ('an ending left out', chapter(endings={k: 'good' for k in course_rules.ENDING_KEYS[:7]}),
             'must name each of the eight endings'),
            ('a kind that is neither', chapter(endings=dict(chapter()['endings'], **{'000': 'bad'})),
             'neither'),
            ('all endings go well', chapter(endings={k: 'good' for k in course_rules.ENDING_KEYS}),
             'at least two go well and two show a mistake'),
            ('a lecture', lecture, 'ending 101: the partner says what went wrong in one or two sentences'),
            ('no word from the partner', unexplained, 'ending 110: a mistake ending closes with the partner'),
            ('the learner has the last word', learner_last, 'ending 111: a mistake ending closes with the partner'),
        ]
        for what, c, fragment in cases:
            with self.subTest(what):
                found = course_rules.endings([c])
                self.assertTrue(any(fragment in p for p in found), found)

    def test_sentences_end_at_their_marks_but_not_inside_a_quotation(self):
        self.assertEqual(len(course_rules.sentences("팀장님께는 '네, 확인했습니다.'라고 하세요.")), 1)
        self.assertEqual(len(course_rules.sentences('하하, 아니에요! 다시 해 봐요.')), 2)


class DialogueTree(unittest.TestCase):
    def test_the_tree_check_stays(self):
        broken = chapter()
        del broken['dialogue']['10']
        with self.assertRaisesRegex(ValueError, r"missing groups \['10'\]"):
            build_tables.check_tree(broken)
        named = chapter()
        named['dialogue']['0'][0] = line('p', '[NAME] 씨, 안녕하세요.')
        with self.assertRaisesRegex(ValueError, 'the learner does not say'):
            build_tables.check_tree(named)


class Build(unittest.TestCase):
    def test_the_build_reports_a_shipped_chapter_that_breaks_a_rule(self):
        shipped = build_tables.load_sources()
        bad = copy.deepcopy(shipped)
        bad[0]['grammar'][0]['form'] = None
        tables = build_tables.Tables()
        problems = build_tables.problems_of(bad, tables)
        self.assertTrue(any('has no form box' in p for p in problems), problems)


if __name__ == '__main__':
    unittest.main()
